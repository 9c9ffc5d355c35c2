// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

// What a mark on a cell says: the rule that placed its digit, the unit that
// forced a step, or where a puzzle goes wrong. Each kind has its colour.
enum class CellMark {
    None,
    OnlyDigit,         // the only digit left for the cell
    OnlyPlaceInRow,    // the only place for the digit in its row
    OnlyPlaceInColumn, // ... in its column
    OnlyPlaceInBlock,  // ... in its block
    Guess,             // the search guessed or went back here
    ForcingUnit,       // a cell of the row, column or block that forced a step
    Difference,        // two solutions differ here
    Contradiction,     // the sign that the puzzle has no solution
    Repeated,          // a given that repeats in a unit
};

QColor MarkColour(CellMark mark);
// The mark's name, which screen readers read with the cell.
QString MarkDescription(CellMark mark);
// A tint over the cell and, but for a forcing unit's cells, a frame inside
// its edge; drawn over the cell's own painting, so its digit stays readable.
void PaintMark(QPainter& painter, const QRect& cell, CellMark mark);
