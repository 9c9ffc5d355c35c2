// SPDX-License-Identifier: GPL-3.0-or-later
#include "CandidatePainter.h"

#include <QPainter>

#include <array>

namespace {

// Digits 1 to 9 in 3 columns by 5 rows of pixels, one row per entry, the
// leftmost pixel in bit 2.
constexpr std::array<std::array<std::uint8_t, 5>, 10> PixelDigits = {{
    {7, 5, 5, 5, 7}, // 0, unused
    {2, 6, 2, 2, 7}, // 1
    {7, 1, 7, 4, 7}, // 2
    {7, 1, 3, 1, 7}, // 3
    {5, 5, 7, 1, 1}, // 4
    {7, 4, 7, 1, 7}, // 5
    {7, 4, 7, 5, 7}, // 6
    {7, 1, 1, 2, 2}, // 7
    {7, 5, 7, 5, 7}, // 8
    {7, 5, 7, 1, 7}, // 9
}};

// Below this cell height (three times the cell at 100%) the pixel font, its
// pixels scaled whole, is clearer than an outline font.
constexpr int PixelFontLimit = 63;

void PaintPixelDigit(QPainter& painter, int left, int top, int scale, int d) {
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (PixelDigits[d][row] & (4 >> column))
                painter.drawRect(left + column * scale, top + row * scale, scale, scale);
}

} // namespace

void PaintCandidates(QPainter& painter, const QRect& cell, DigitSet candidates,
                     const QColor& colour) {
    painter.save();
    if (cell.height() < PixelFontLimit) {
        // 3 digits of 3 pixels with a pixel between them, centred; 17 pixels
        // high fit inside the cell's frame at 100%.
        const int scale = std::max(1, (cell.height() - 4) / 17);
        const int width = 11 * scale, height = 17 * scale;
        const int left = cell.left() + (cell.width() - width) / 2;
        const int top = cell.top() + (cell.height() - height) / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (int d = 1; d <= 9; ++d)
            if (candidates.Contains(d))
                PaintPixelDigit(painter, left + (d - 1) % 3 * 4 * scale,
                                top + (d - 1) / 3 * 6 * scale, scale, d);
    } else {
        QFont font = painter.font();
        font.setPixelSize(std::max(6, cell.height() / 3 - 1));
        painter.setFont(font);
        painter.setPen(colour);
        const qreal width = cell.width() / 3.0, height = cell.height() / 3.0;
        for (int d = 1; d <= 9; ++d)
            if (candidates.Contains(d))
                painter.drawText(QRectF(cell.left() + (d - 1) % 3 * width,
                                        cell.top() + (d - 1) / 3 * height, width, height),
                                 Qt::AlignCenter, QString::number(d));
    }
    painter.restore();
}
