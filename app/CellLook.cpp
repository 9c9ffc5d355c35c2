// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellLook.h"

#include "StatusColours.h"
#include "Units.h"

#include <QPalette>

namespace {

// Givens in a dark blue, conflicts in red: on a dark background both are
// lightened until they read.
const QColor GivenBlue(0, 60, 150);
const QColor ConflictRed(200, 0, 0);

} // namespace

CellColours CellColoursOf(const QPalette& palette, int digit, const CellLook& look) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    CellColours colours;
    switch (look.Shading) {
    case CellLook::Shade::None:
        colours.Background = base;
        break;
    case CellLook::Shade::Peer:
        colours.Background = Towards(base, palette.color(QPalette::Highlight), 0.18);
        break;
    case CellLook::Shade::SameDigit:
        colours.Background = Towards(base, palette.color(QPalette::Highlight), 0.35);
        break;
    }
    if (look.Conflict)
        colours.Background = Towards(colours.Background, ConflictRed, 0.15);
    colours.Mark = ReadableOn(ConflictRed, colours.Background);

    if (look.Conflict)
        colours.Text = colours.Mark;
    else if (digit == 0)
        // An empty cell's 0 as light as it can be and still read.
        colours.Text = ReadableOn(Towards(text, base, 0.7), colours.Background);
    else if (look.Given)
        colours.Text = ReadableOn(GivenBlue, colours.Background);
    else
        colours.Text = ReadableOn(text, colours.Background);
    colours.Bold = look.Given && digit != 0;
    return colours;
}

std::array<CellLook, CellCount> CellLooksOf(const Digits& digits, const Digits& givens, int focused,
                                            bool shading) {
    std::array<CellLook, CellCount> looks{};
    for (int cell = 0; cell < CellCount; ++cell) {
        CellLook& look = looks[cell];
        look.Given = givens[cell] != 0;
        for (int other = 0; other < CellCount && digits[cell] != 0; ++other)
            if (digits[other] == digits[cell] && ArePeers(cell, other))
                look.Conflict = true;
        if (!shading || focused < 0)
            continue;
        if (digits[focused] != 0 && digits[cell] == digits[focused] && cell != focused)
            look.Shading = CellLook::Shade::SameDigit;
        else if (ArePeers(cell, focused))
            look.Shading = CellLook::Shade::Peer;
    }
    return looks;
}
