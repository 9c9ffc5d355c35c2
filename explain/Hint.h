// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PencilGrid.h"

#include <array>

enum class HintKind {
    Step,          // Step is the simplest next step
    Complete,      // every cell holds a digit and none repeats
    Repeated,      // a digit repeats in a unit: Marked holds the cells
    Contradiction, // the grid cannot be finished: Sign shows why
    Stuck,         // the four rules find no step; Solvable tells whether a solution exists
};

struct Hint {
    HintKind Kind = HintKind::Stuck;
    SingleStep Step;
    ContradictionSign Sign;
    bool Solvable = false;
    std::array<bool, CellCount> Marked{};
};

// The simplest next step of the four rules from the digits as they stand
// (0 for an empty cell). Places nothing.
Hint FindHint(const Digits& cells);
