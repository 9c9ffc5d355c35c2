// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Screen.h"

#include <QColor>

// The status label's colour for the solver's status on the given window
// background. On a light background these are the window's own pure green,
// blue and red; on a dark one (a dark desktop theme) each is lightened just
// enough to keep a contrast of 4.5:1, the least that reads well.
QColor StatusColourOn(StatusColour colour, const QColor& background);

// The colour share of the way from from to to: 0 gives from, 1 gives to.
QColor Towards(const QColor& from, const QColor& to, double share);

// The colour, or the nearest mix of it with black (on a light background) or
// white (on a dark one) that reads on the background at 4.5:1.
QColor ReadableOn(const QColor& colour, const QColor& background);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on
// white), as the web's accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);
