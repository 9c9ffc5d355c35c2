// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DigitSet.h"
#include "SolveObserver.h"

// One line of a solve's explanation.
enum class StepKind {
    Sweep,         // a sweep of the four rules begins placing digits (Sweep)
    Placement,     // Digit goes into Cell: its only candidate, or its only place in Unit
    RulesStuck,    // the rules place no more digits: the search begins
    Guess,         // the search tries Digit of Candidates in Cell
    Contradiction, // Cell has no digit left
    Back,          // the search tries Digit in Cell after a contradiction; 0 when none is left
};

enum class PlacementRule { OnlyDigit, OnlyPlaceInRow, OnlyPlaceInColumn, OnlyPlaceInBlock };

struct SolveStep {
    StepKind Kind = StepKind::Placement;
    int Cell = -1;
    int Digit = 0;
    int Unit = SolveObserver::NoUnit; // a placement's unit
    DigitSet Candidates;              // a guess's candidates
    int Sweep = 0;                    // the sweep within its propagation, from 1
    int Level = 0;                    // 0 for the givens, else the guess's level

    PlacementRule Rule() const {
        if (Unit == SolveObserver::NoUnit)
            return PlacementRule::OnlyDigit;
        return Unit < 9    ? PlacementRule::OnlyPlaceInRow
               : Unit < 18 ? PlacementRule::OnlyPlaceInColumn
                           : PlacementRule::OnlyPlaceInBlock;
    }
};

inline SolveStep MakeStep(StepKind kind, int cell = -1, int digit = 0,
                          int unit = SolveObserver::NoUnit, DigitSet candidates = {}) {
    SolveStep step;
    step.Kind = kind;
    step.Cell = cell;
    step.Digit = digit;
    step.Unit = unit;
    step.Candidates = candidates;
    return step;
}
