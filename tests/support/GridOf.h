// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"
#include "PuzzleLine.h"

#include <string_view>

// A grid from a puzzle line as reading the cells gives it: {d} for a digit,
// all digits for an empty cell.
inline CandidateGrid GridOf(std::string_view cells) {
    CandidateGrid grid{};
    for (int i = 0; i < CellCount; ++i) {
        const int d = CellDigit(static_cast<unsigned char>(cells[i]));
        if (d == 0)
            grid[i] = AllDigits;
        else
            grid[i].Include(d);
    }
    return grid;
}
