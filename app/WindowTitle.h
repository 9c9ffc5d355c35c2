// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The main window's title: the program's caption, then, while the grid holds
// a puzzle of a file or a collection, the file's name and the puzzle's place
// in the collection: "Gridmere V 1.3 - top95.sdm (3 of 95)". An empty file
// name and a count of 1 add nothing of their own.
QString MainWindowTitle(const QString& fileName, int shownIndex, int count);
