// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QScreen;
class QWidget;

// Moves the window, frame included, to the middle of the screen's desktop
// area (the part that panels leave free). Without a screen it stays put.
void CentreOnScreen(QWidget& window, const QScreen* screen);
