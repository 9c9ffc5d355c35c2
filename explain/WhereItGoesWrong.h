// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PencilGrid.h"

#include <array>
#include <optional>

using CellMarks = std::array<bool, CellCount>;

// The cells whose given digit repeats in a row, column or block.
CellMarks RepeatedCells(const Digits& cells);

// Another solution of the puzzle than first (itself a solution), or none when
// first is the only one.
std::optional<Digits> SecondSolution(const Digits& puzzle, const Digits& first);

// The cells in which two grids differ.
CellMarks DifferingCells(const Digits& a, const Digits& b);

// The smallest sign that a puzzle has no solution: the four rules are applied
// one simplest step at a time (NextSingle) until a cell has no digit left or
// a unit cannot take some digit. Steps counts the digits written before it
// shows. None when the rules get stuck first: then only a search proves it.
struct ContradictionFound {
    ContradictionSign Sign;
    int Steps = 0;
    PencilGrid Grid; // the grid that shows it
};
std::optional<ContradictionFound> FindContradiction(const Digits& puzzle);

// The cells a sign names: the empty cell, or the unit's nine cells.
CellMarks SignCells(const ContradictionSign& sign);
