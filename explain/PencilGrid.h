// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"
#include "Digits.h"

#include <optional>

// A grid as a person works it with a pencil: the digits written in, and for
// each empty cell the digits that none of its peers holds. A written digit's
// cell keeps only that digit.
struct PencilGrid {
    Digits Values{};
    CandidateGrid Candidates{};

    // Writes d into the empty cell and takes it from the cell's peers.
    void Write(int cell, int d);
    bool IsOpen(int cell) const { return Values[cell] == 0; }
};

PencilGrid PencilGridOf(const Digits& cells);

// A step of the four rules: d goes into cell because it is the cell's only
// candidate (Unit is SolveObserver::NoUnit) or the digit's only place in Unit.
struct SingleStep {
    int Cell = 0;
    int Digit = 0;
    int Unit = -1;
};

// The simplest step the four rules allow: the first cell in row-major order
// with one candidate left; else the first digit with one place left in a
// block, then in a row, then in a column, units and digits in ascending
// order, as the engine's passes take them.
std::optional<SingleStep> NextSingle(const PencilGrid& grid);

// What shows at a glance that a grid cannot be finished: an empty cell with
// no candidate (Cell), or a unit where a digit has no place (Unit and Digit).
struct ContradictionSign {
    int Cell = -1;
    int Unit = -1;
    int Digit = 0;
};

// The first such sign: cells in row-major order first, then rows, columns and
// blocks, digits ascending.
std::optional<ContradictionSign> FindSign(const PencilGrid& grid);
