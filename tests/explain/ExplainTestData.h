// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestData.h"

#include <string>
#include <vector>

// Puzzles of every kind the engine meets: solved by the rules, by a short or
// a long search, beyond the budget, contradictory, empty.
inline std::vector<std::string> ExplainPuzzles() {
    std::vector<std::string> puzzles = FirstLinesOf("top95.txt", 95);
    for (const std::string& line : FirstLinesOf("hardest.txt", 11))
        puzzles.push_back(line);
    for (const std::string& line : FirstLinesOf("17clue-sample.txt", 120))
        puzzles.push_back(line);
    puzzles.push_back(PropagationSolves);
    puzzles.push_back(ThreeSweeps);
    puzzles.push_back(Contradictory);
    puzzles.push_back(std::string(81, '.'));
    return puzzles;
}
