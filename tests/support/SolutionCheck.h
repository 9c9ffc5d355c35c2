// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleLine.h"

#include <gtest/gtest.h>

#include <string_view>

// Checked here, not by a solver: the grid keeps every given of the puzzle
// ('.' or '0' for an empty cell) and every row, column and block holds 1 to 9
// once.
inline ::testing::AssertionResult IsSolutionOf(std::string_view grid, std::string_view puzzle) {
    if (grid.size() < 81 || puzzle.size() < 81)
        return ::testing::AssertionFailure() << "not 81 cells";
    for (int i = 0; i < 81; ++i)
        if (puzzle[i] >= '1' && puzzle[i] <= '9' && grid[i] != puzzle[i])
            return ::testing::AssertionFailure() << "given changed at cell " << i;
    for (int unit = 0; unit < 27; ++unit) {
        bool seen[10] = {};
        for (int k = 0; k < 9; ++k) {
            const int r = unit < 9 ? unit : unit < 18 ? k : 3 * ((unit - 18) / 3) + k / 3;
            const int c = unit < 9 ? k : unit < 18 ? unit - 9 : 3 * ((unit - 18) % 3) + k % 3;
            const int d = CharDigit(static_cast<unsigned char>(grid[r * 9 + c]));
            if (d < 1 || d > 9 || seen[d])
                return ::testing::AssertionFailure()
                       << "unit " << unit << " breaks at " << k << ": " << grid.substr(0, 81);
            seen[d] = true;
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult IsSolutionOf(const Digits& grid, const Digits& puzzle) {
    return IsSolutionOf(DigitsText(grid), DigitsText(puzzle));
}
