// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleText.h"
#include "SaveResult.h"

#include <QDate>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

// The givens and the grid that the last Run or Solve Completely left on
// screen when it solved the puzzle. The window records it from EnteredGrid
// and the cells when such a command ends.
struct SolvedGrid {
    Digits Givens{};   // 0 for a cell that was empty
    Digits Solution{}; // the digits the command showed
};

// What one printed page shows.
struct PrintedGrid {
    ::Digits Digits{};                  // 0 prints as an empty cell
    std::array<bool, CellCount> Bold{}; // cells printed in bold
    QString Footer;                     // the program's name and the date
};

// The page for the digits on screen: the givens of lastSolve are bold while
// the screen still shows the grid that solve left; any other grid (edited,
// loaded, never solved) prints all in one weight.
PrintedGrid PrintedGridOf(const Digits& shown, const std::optional<SolvedGrid>& lastSolve,
                          const QDate& date);

// The grid's square on a page: as wide as nine tenths of the page's width or
// height, whichever is smaller, centred across the page near its top.
QRectF GridSquareOn(const QRectF& page);

// Paints the page into page (device coordinates): the grid as a square with
// thin cell lines and thick block lines, each digit centred in its cell, and
// the footer in small print centred below.
void PaintGrid(QPainter& painter, const QRectF& page, const PrintedGrid& grid);

// Prints the page on printer, whatever its output: the preview, a print queue
// or a PDF file. A PDF file is written whole or not at all (WriteFileSafely).
// Saved; PrinterFailed or WriteFailed with the message for the user.
SaveResult PrintGrid(QPrinter& printer, const PrintedGrid& grid);

// The Print command: a print preview of the page, from which the user prints
// through the system's print dialog (which offers printing to a PDF file).
void RunPrintPreview(QWidget* parent, const PrintedGrid& grid);
