// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <QStringView>

#include <vector>

// The puzzles in the tables of an HTML text, as a browser puts a copied web
// page on the clipboard. A puzzle is a table of nine rows of nine cells, or a
// table of three by three blocks each a table of three by three cells. A
// cell holds one digit 1 to 9, an empty mark (0, ".", "_", "*", "-") or
// nothing but blanks; any other cell (a pencil mark, a word) makes the table
// no puzzle. Tags other than those of tables are passed over and the common
// character references read; the reader never fails, it finds puzzles or none.
std::vector<Digits> PuzzlesInHtmlTables(QStringView html);
