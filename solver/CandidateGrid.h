// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DigitSet.h"
#include "Digits.h"

#include <array>

// The 81 cells in row-major order: cell (r, c) has index CellIndex(r, c).
// Rows, columns and blocks are numbered 0 to 8; block b covers rows
// 3 * (b / 3) .. +2 and columns 3 * (b % 3) .. +2.
using CandidateGrid = std::array<DigitSet, CellCount>;
constexpr int BlockOf(int row, int column) {
    return 3 * (row / 3) + column / 3;
}

// The k-th cell (0 to 8, row-major) of block b.
constexpr int BlockCell(int block, int k) {
    return CellIndex(3 * (block / 3) + k / 3, 3 * (block % 3) + k % 3);
}

// The digit a cell stands for: its single candidate, or 0 when it has none or
// several. Every place that turns a grid into digits uses this rule.
constexpr int CellValue(DigitSet set) {
    return set.IsSingle() ? FirstCandidate(set) : 0;
}

// A grid's digits: each cell's value (CellValue).
constexpr Digits DigitsOf(const CandidateGrid& grid) {
    Digits digits;
    for (int cell = 0; cell < CellCount; ++cell)
        digits[cell] = static_cast<std::uint8_t>(CellValue(grid[cell]));
    return digits;
}

// One level of the guess stack.
struct SearchLevel {
    CandidateGrid Grid{};   // the parent level's grid with this level's guess propagated
    DigitSet Candidates;    // the chosen cell's candidates when the level was entered
    int CandidateCount = 0; // members of Candidates; 10 when no cell had two or more
    int Tries = 0;          // candidates tried at this level, the current one included
    int Column = 0;         // the chosen cell
    int Row = 0;
};
