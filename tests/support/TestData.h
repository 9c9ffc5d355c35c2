// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleLine.h"

#include <algorithm>
#include <string>
#include <vector>

// The first n puzzles of a file in tests/data, "0" for an empty cell.
inline std::vector<std::string> FirstLinesOf(const std::string& name, std::size_t n) {
    const std::vector<PuzzleCells> puzzles = ReadPuzzleFile(GRIDMERE_TEST_DATA "/" + name);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::min(n, puzzles.size()); ++i)
        lines.emplace_back(puzzles[i].begin(), puzzles[i].end());
    return lines;
}

// A 17-clue puzzle that the four propagation rules solve alone.
inline const std::string PropagationSolves =
    "................12..3.456.......65.7.4.......31..........21...8...8.......5......";
