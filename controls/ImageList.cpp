#include "ImageList.h"

namespace {

bool IsOpaque(QRgb Pixel) {
    return qAlpha(Pixel) >= 128;
}

} // namespace

TImageList::TImageList(int Width, int Height, QObject* Parent)
    : QObject(Parent), ImageWidth(Width), ImageHeight(Height) {}

int TImageList::Add(const QImage& Image) {
    if (Image.isNull())
        return -1;
    QImage Stored = Image.convertToFormat(QImage::Format_ARGB32);
    if (Stored.size() != QSize(ImageWidth, ImageHeight))
        Stored =
            Stored.scaled(ImageWidth, ImageHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    Images.push_back(Stored);
    return Count() - 1;
}

void TImageList::Draw(QPainter& Canvas, int X, int Y, int Index) const {
    if (Index < 0 || Index >= Count())
        return;
    // Partly transparent pixels are made fully opaque or fully transparent,
    // so the glyph has the hard edge of a masked image.
    QImage Hard = Images[Index];
    for (int Row = 0; Row < Hard.height(); ++Row) {
        auto* Line = reinterpret_cast<QRgb*>(Hard.scanLine(Row));
        for (int Col = 0; Col < Hard.width(); ++Col)
            Line[Col] = IsOpaque(Line[Col]) ? (Line[Col] | 0xFF000000u) : 0u;
    }
    Canvas.drawImage(X, Y, Hard);
}

QBitmap TImageList::Mask(int Index) const {
    QImage Bits(ImageWidth, ImageHeight, QImage::Format_MonoLSB);
    Bits.setColorCount(2);
    Bits.setColor(0, qRgb(255, 255, 255));
    Bits.setColor(1, qRgb(0, 0, 0));
    Bits.fill(0);
    if (Index >= 0 && Index < Count()) {
        const QImage& Image = Images[Index];
        for (int Row = 0; Row < ImageHeight; ++Row)
            for (int Col = 0; Col < ImageWidth; ++Col) {
                const QRgb Pixel = Image.pixel(Col, Row);
                if (IsOpaque(Pixel) && (Pixel & 0xFFFFFFu) != 0xFFFFFFu)
                    Bits.setPixel(Col, Row, 1);
            }
    }
    return QBitmap::fromImage(Bits);
}
