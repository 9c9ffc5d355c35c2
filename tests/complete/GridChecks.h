// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CompleteSolver.h"
#include "SolutionCheck.h"

#include <gtest/gtest.h>

#include <string>

// A puzzle line ('.' or '0' for an empty cell) as the solver's cells.
inline CompleteGrid ToGrid(const std::string& line) {
    CompleteGrid cells{};
    for (int i = 0; i < 81; ++i)
        cells[i] = line[i] == '.' ? '0' : line[i];
    return cells;
}

inline std::string ToText(const CompleteGrid& cells) {
    return std::string(cells.begin(), cells.end());
}

inline ::testing::AssertionResult IsSolutionOf(const CompleteGrid& solution,
                                               const CompleteGrid& puzzle) {
    return IsSolutionOf(std::string_view(solution.data(), solution.size()),
                        std::string_view(puzzle.data(), puzzle.size()));
}
