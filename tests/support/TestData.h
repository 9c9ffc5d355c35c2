// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"
#include "DigitsText.h"
#include "MemoryScreen.h"
#include "PuzzleCollection.h"
#include "SolverEngine.h"

#include <algorithm>
#include <string>
#include <vector>

// The first n puzzles of a file in tests/data, "0" for an empty cell.
inline std::vector<std::string> FirstLinesOf(const std::string& name, std::size_t n) {
    const std::vector<Digits> puzzles = ReadPuzzleFile(GRIDMERE_TEST_DATA "/" + name);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::min(n, puzzles.size()); ++i)
        lines.push_back(DigitsText(puzzles[i]));
    return lines;
}

// A 17-clue puzzle that the four propagation rules solve alone.
inline const std::string PropagationSolves =
    "................12..3.456.......65.7.4.......31..........21...8...8.......5......";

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

// What the engine leaves in the cells for a puzzle line when it runs on a
// screen in memory.
inline std::string SolveInMemory(const std::string& puzzle) {
    MemoryScreen screen;
    SolverEngine engine(screen);
    screen.ShowDigits(LineDigits(puzzle));
    engine.RunClick();
    return std::string(screen.Cells.begin(), screen.Cells.end());
}
