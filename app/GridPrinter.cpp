// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPrinter.h"

#include "ErrorBox.h"
#include "SafeWrite.h"
#include "Version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>

namespace {

QFont FontOfPixelSize(qreal pixels, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setBold(bold);
    return font;
}

// Paints the page on a printer or a PDF writer, into the printable area at
// the device's resolution. False when the device cannot be started.
bool PaintPage(QPagedPaintDevice& device, int resolution, const PrintedGrid& grid) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRect printable = device.pageLayout().paintRectPixels(resolution);
    PaintGrid(painter, QRectF(QPointF(0, 0), printable.size()), grid);
    return painter.end();
}

// True when the printer writes a PDF file of the user's choosing, rather than
// feeding the print preview or a print queue.
bool WritesPdfFile(QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
           engine != nullptr && engine->type() != QPaintEngine::Picture;
}

} // namespace

PrintedGrid PrintedGridOf(const Digits& shown, const std::optional<SolvedGrid>& lastSolve,
                          const QDate& date) {
    PrintedGrid grid;
    grid.Digits = shown;
    if (lastSolve && lastSolve->Solution == shown) {
        for (int cell = 0; cell < CellCount; ++cell)
            grid.Bold[cell] = lastSolve->Givens[cell] != 0;
    }
    grid.Footer =
        QStringLiteral("%1 \u2014 %2")
            .arg(QLatin1String(GridmereCaption), QLocale().toString(date, QLocale::LongFormat));
    return grid;
}

QRectF GridSquareOn(const QRectF& page) {
    const qreal side = 0.9 * std::min(page.width(), page.height());
    const qreal margin = (page.width() - side) / 2;
    return {page.left() + margin, page.top() + std::min(margin, page.height() / 20), side, side};
}

void PaintGrid(QPainter& painter, const QRectF& page, const PrintedGrid& grid) {
    const QRectF square = GridSquareOn(page);
    const qreal cell = square.width() / 9;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::black);
    for (int index = 0; index < CellCount; ++index) {
        const int digit = grid.Digits[index];
        if (digit < 1 || digit > 9)
            continue;
        painter.setFont(FontOfPixelSize(0.6 * cell, grid.Bold[index]));
        const QRectF box(square.left() + (index % 9) * cell, square.top() + (index / 9) * cell,
                         cell, cell);
        painter.drawText(box, Qt::AlignCenter, QString(QLatin1Char(DigitChar(digit))));
    }

    // Thin lines between cells, then the thick block lines and the frame on
    // top of them; square caps close the frame's corners.
    const qreal thin = square.width() / 600;
    const qreal thick = square.width() / 150;
    for (int line = 0; line <= 9; ++line) {
        const bool block = line % 3 == 0;
        painter.setPen(QPen(Qt::black, block ? thick : thin, Qt::SolidLine, Qt::SquareCap));
        const qreal x = square.left() + line * cell;
        const qreal y = square.top() + line * cell;
        painter.drawLine(QPointF(x, square.top()), QPointF(x, square.bottom()));
        painter.drawLine(QPointF(square.left(), y), QPointF(square.right(), y));
    }

    painter.setPen(Qt::black);
    painter.setFont(FontOfPixelSize(0.18 * cell, false));
    const QRectF footer(square.left(), square.bottom() + 0.25 * cell, square.width(), cell);
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop, grid.Footer);
    painter.restore();
}

SaveResult PrintGrid(QPrinter& printer, const PrintedGrid& grid) {
    const SaveResult notStarted{
        SaveKind::PrinterFailed,
        QCoreApplication::translate("GridPrinter",
                                    "Cannot print: the printer could not be started.")};
    if (!WritesPdfFile(printer))
        return PaintPage(printer, printer.resolution(), grid) ? SaveResult() : notStarted;
    // The PDF is made in memory and written through the one safe save, so a
    // failed write leaves the chosen file as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        if (!PaintPage(writer, writer.resolution(), grid))
            return notStarted;
    }
    return WriteFileSafely(printer.outputFileName(), {buffer.data()});
}

void RunPrintPreview(QWidget* parent, const PrintedGrid& grid) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::translate("GridPrinter", "Sudoku"));
    printer.setCreator(QLatin1String(GridmereCaption));
    QPrintPreviewDialog dialog(&printer, parent);
    SaveResult printed;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&grid, &printed](QPrinter* target) { printed = PrintGrid(*target, grid); });
    dialog.exec();
    // Printing closes the preview; a failure is told once it has gone.
    if (!printed.Saved())
        ShowErrorBox(parent, printed.Reason);
}
