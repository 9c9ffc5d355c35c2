// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SearchLimits.h"
#include "SolveObserver.h"
#include "SolveStep.h"

#include <array>
#include <vector>

// Writes down what the engine does as explanation steps. Only digits that are
// new on the path of the solve become steps: the engine places a given or an
// earlier digit again in later sweeps, and that changes nothing.
//
// Begin starts a record and takes the cells' digits (the givens) from the
// first sweep's grid; Finish closes it, naming the last contradiction. The
// engine calls the rest. Known holds the digits fixed on the current path,
// KnownAt each level's when its propagation ended, so a try that goes back a
// level starts from that level's digits as the engine does from its grid.
class SolveRecorder : public SolveObserver {
public:
    void Begin();
    void Finish();

    const std::vector<SolveStep>& Steps() const { return Record; }
    // The cells the sweep in progress or just ended placed, in order; their
    // steps start at LastSweepBegin.
    std::vector<int> LastSweepCells() const;
    std::size_t LastSweepBegin() const;
    // The grid of the last sweep that ended: the engine's candidates.
    const CandidateGrid& LastGrid() const { return Grid; }
    // The number of the sweep in progress or just ended within its propagation.
    int CurrentSweep() const { return Sweep; }

    void SweepStarted(const CandidateGrid& grid, int sweep) override;
    void DigitPlaced(int cell, int digit, int unit) override;
    void SweepEnded(const CandidateGrid& grid, int count) override;
    void GuessMade(int level, int cell, DigitSet candidates, int tries, int digit) override;

private:
    void EndPropagation();

    std::vector<SolveStep> Record;
    std::array<std::uint8_t, CellCount> Known{};
    std::array<std::array<std::uint8_t, CellCount>, LevelCount> KnownAt{};
    CandidateGrid Grid{};
    int Level = 0;
    int Sweep = 0;
    bool SweepHasStep = false;
    bool Propagating = false;
};
