// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageList.h"

namespace {

bool IsOpaque(QRgb pixel) {
    return qAlpha(pixel) >= 128;
}

} // namespace

TImageList::TImageList(int width, int height, QObject* parent)
    : QObject(parent), ImageWidth(width), ImageHeight(height) {}

int TImageList::Add(const QImage& image) {
    if (image.isNull())
        return -1;
    QImage stored = image.convertToFormat(QImage::Format_ARGB32);
    if (stored.size() != QSize(ImageWidth, ImageHeight))
        stored =
            stored.scaled(ImageWidth, ImageHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    Images.push_back(stored);
    return Count() - 1;
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count())
        return;
    // Partly transparent pixels are made fully opaque or fully transparent,
    // so the glyph has the hard edge of a masked image.
    QImage hard = Images[index];
    for (int row = 0; row < hard.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(hard.scanLine(row));
        for (int col = 0; col < hard.width(); ++col)
            line[col] = IsOpaque(line[col]) ? (line[col] | 0xFF000000u) : 0u;
    }
    canvas.drawImage(x, y, hard);
}

QBitmap TImageList::Mask(int index) const {
    QImage bits(ImageWidth, ImageHeight, QImage::Format_MonoLSB);
    bits.setColorCount(2);
    bits.setColor(0, qRgb(255, 255, 255));
    bits.setColor(1, qRgb(0, 0, 0));
    bits.fill(0);
    if (index >= 0 && index < Count()) {
        const QImage& image = Images[index];
        for (int row = 0; row < ImageHeight; ++row)
            for (int col = 0; col < ImageWidth; ++col) {
                const QRgb pixel = image.pixel(col, row);
                if (IsOpaque(pixel) && (pixel & 0xFFFFFFu) != 0xFFFFFFu)
                    bits.setPixel(col, row, 1);
            }
    }
    return QBitmap::fromImage(bits);
}
