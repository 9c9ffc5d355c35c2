// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"

#include <string_view>

// A grid from an 81-character puzzle as reading the cells gives it: {d} for
// a digit, all digits for "0" or ".".
inline CandidateGrid GridOf(std::string_view cells) {
    CandidateGrid grid{};
    for (int i = 0; i < CellCount; ++i) {
        const int d = cells[i] == '.' ? 0 : cells[i] - '0';
        if (d == 0)
            grid[i] = AllDigits;
        else
            grid[i].Include(d);
    }
    return grid;
}
