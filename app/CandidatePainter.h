// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DigitSet.h"

class QColor;
class QPainter;
class QRect;

// The candidates of an empty cell as small digits in a 3x3 layout: 1 to 3 on
// the top row, 7 to 9 on the bottom. In a small cell (the grid at 100%) the
// digits are drawn from a 3x5 pixel font, sharp and readable at 16 x 21
// pixels; a larger cell gets the window's font at a third of its height.
void PaintCandidates(QPainter& painter, const QRect& cell, DigitSet candidates,
                     const QColor& colour);
