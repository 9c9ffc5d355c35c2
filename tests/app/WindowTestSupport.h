// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SolutionCheck.h"
#include "WindowFixture.h"

#include <string>

// Propagation alone solves it, in three sweeps (the third finds nothing new).
inline const std::string ThreeSweeps =
    "..1..29..53.84....8.7.9..5.4..7..5.2...92.3...8...1..7......8.....5.....7.....1..";
// Row 1 holds 1 to 8 and row 6 a 9 in column 9: propagation puts a 9 in row 1,
// column 9 and empties the given 9's cell, so the search spends its budget and
// Run ends with zeros.
inline const std::string Contradictory = [] {
    std::string puzzle = "12345678" + std::string(73, '.');
    puzzle[CellIndex(5, 8)] = '9';
    return puzzle;
}();

// What the engine leaves in the cells for the puzzle when it runs on a screen
// in memory.
std::string SolveInMemory(const std::string& puzzle);
