#pragma once

#include "CompleteSolver.h"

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

// Checked here, not by the solver: every given is kept and every row, column
// and block holds 1 to 9 once.
inline ::testing::AssertionResult IsSolutionOf(const CompleteGrid& solution,
                                               const CompleteGrid& puzzle) {
    for (int i = 0; i < 81; ++i)
        if (puzzle[i] >= '1' && puzzle[i] <= '9' && solution[i] != puzzle[i])
            return ::testing::AssertionFailure() << "given changed at cell " << i;
    for (int unit = 0; unit < 27; ++unit) {
        bool seen[10] = {};
        for (int k = 0; k < 9; ++k) {
            const int r = unit < 9 ? unit : unit < 18 ? k : 3 * ((unit - 18) / 3) + k / 3;
            const int c = unit < 9 ? k : unit < 18 ? unit - 9 : 3 * ((unit - 18) % 3) + k % 3;
            const int d = solution[r * 9 + c] - '0';
            if (d < 1 || d > 9 || seen[d])
                return ::testing::AssertionFailure()
                       << "unit " << unit << " breaks at " << k << ": " << ToText(solution);
            seen[d] = true;
        }
    }
    return ::testing::AssertionSuccess();
}
