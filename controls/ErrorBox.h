// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The program's error box: an error icon, the caption "Error" and one OK
// button. The main window, its file commands and the mail set-up window all
// report through it.
void ShowErrorBox(QWidget* parent, const QString& text);
