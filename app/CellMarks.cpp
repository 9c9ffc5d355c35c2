// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellMarks.h"

#include <QCoreApplication>
#include <QPainter>

QColor MarkColour(CellMark mark) {
    switch (mark) {
    case CellMark::None:
        break;
    case CellMark::OnlyDigit:
        return QColor(0, 150, 0); // green
    case CellMark::OnlyPlaceInRow:
        return QColor(0, 90, 255); // blue
    case CellMark::OnlyPlaceInColumn:
        return QColor(150, 0, 200); // violet
    case CellMark::OnlyPlaceInBlock:
        return QColor(230, 120, 0); // orange
    case CellMark::Guess:
        return QColor(200, 170, 0); // ochre
    case CellMark::ForcingUnit:
        return QColor(0, 160, 200); // cyan
    case CellMark::Difference:
        return QColor(255, 0, 160); // magenta
    case CellMark::Contradiction:
    case CellMark::Repeated:
        return QColor(220, 0, 0); // red
    }
    return {};
}

QString MarkDescription(CellMark mark) {
    const char* text = nullptr;
    switch (mark) {
    case CellMark::None:
        return {};
    case CellMark::OnlyDigit:
        text = QT_TRANSLATE_NOOP("CellMarks", "placed: the only digit left");
        break;
    case CellMark::OnlyPlaceInRow:
        text = QT_TRANSLATE_NOOP("CellMarks", "placed: the only place in its row");
        break;
    case CellMark::OnlyPlaceInColumn:
        text = QT_TRANSLATE_NOOP("CellMarks", "placed: the only place in its column");
        break;
    case CellMark::OnlyPlaceInBlock:
        text = QT_TRANSLATE_NOOP("CellMarks", "placed: the only place in its block");
        break;
    case CellMark::Guess:
        text = QT_TRANSLATE_NOOP("CellMarks", "guessed");
        break;
    case CellMark::ForcingUnit:
        text = QT_TRANSLATE_NOOP("CellMarks", "part of the forcing unit");
        break;
    case CellMark::Difference:
        text = QT_TRANSLATE_NOOP("CellMarks", "differs between two solutions");
        break;
    case CellMark::Contradiction:
        text = QT_TRANSLATE_NOOP("CellMarks", "where the puzzle goes wrong");
        break;
    case CellMark::Repeated:
        text = QT_TRANSLATE_NOOP("CellMarks", "repeated digit");
        break;
    }
    return QCoreApplication::translate("CellMarks", text);
}

void PaintMark(QPainter& painter, const QRect& cell, CellMark mark) {
    if (mark == CellMark::None)
        return;
    QColor colour = MarkColour(mark);
    QColor tint = colour;
    tint.setAlpha(mark == CellMark::ForcingUnit ? 45 : 70);
    painter.fillRect(cell, tint);
    if (mark == CellMark::ForcingUnit)
        return;
    // The frame scales with the cell, so it stays visible when zoomed.
    const int width = std::max(2, cell.height() / 10);
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
}
