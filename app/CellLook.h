// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <QColor>

#include <array>

class QPalette;

// How a cell is drawn beside the digit its text holds. The cell's text, and so
// what the solver reads, never changes for its look.
struct CellLook {
    enum class Shade {
        None,
        Peer,      // in the focused cell's row, column or block
        SameDigit, // holds the focused cell's digit
    };
    bool Given = false;    // a given of the last Run: bold, in a colour of its own
    bool Conflict = false; // repeats a digit of its row, column or block
    Shade Shading = Shade::None;

    friend bool operator==(const CellLook&, const CellLook&) = default;
};

// What a cell is painted with. Every text colour reads on its background at
// 4.5:1 at least, in light and dark palettes alike.
struct CellColours {
    QColor Text;
    QColor Background;
    QColor Mark; // the frame of a conflict
    bool Bold = false;

    friend bool operator==(const CellColours&, const CellColours&) = default;
};
CellColours CellColoursOf(const QPalette& palette, int digit, const CellLook& look);

// The looks of the 81 cells: conflicts among the digits, the givens (0 where a
// cell is none) and, unless focused is -1 or shading is off, the shades
// around the focused cell.
std::array<CellLook, CellCount> CellLooksOf(const Digits& digits, const Digits& givens, int focused,
                                            bool shading);
