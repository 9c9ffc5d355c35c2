// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"

// Watches the engine solve without steering it: every call gets copies or
// read-only views, and the engine does the same with or without a watcher.
//
// Units are numbered as the engine scans them: rows 0 to 8, columns 9 to 17,
// blocks 18 to 26. A naked single has no unit (NoUnit): the cell itself held
// one digit only.
class SolveObserver {
public:
    static constexpr int NoUnit = -1;

    virtual ~SolveObserver() = default;

    // A sweep of the four passes begins on grid; sweep 1 begins a propagation
    // (of the givens, or of a guess).
    virtual void SweepStarted(const CandidateGrid& grid, int sweep) = 0;
    // The engine fixed digit in cell; unit is the one in which the cell was
    // the digit's only place, or NoUnit. Placing a cell again within one
    // propagation is skipped by the engine and not reported.
    virtual void DigitPlaced(int cell, int digit, int unit) = 0;
    // The sweep is over; count is its placement count. In training mode the
    // pause follows this call.
    virtual void SweepEnded(const CandidateGrid& grid, int count) = 0;
    // The search tries candidate number tries of candidates (digit, 0 when
    // they are used up) in cell at level.
    virtual void GuessMade(int level, int cell, DigitSet candidates, int tries, int digit) = 0;
};
