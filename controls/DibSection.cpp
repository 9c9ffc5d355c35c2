// SPDX-License-Identifier: GPL-3.0-or-later
#include "DibSection.h"

TDibSection::TDibSection(int width, int height)
    : PixelWidth(width), PixelHeight(height),
      Bits(static_cast<std::size_t>(DibRowSize(width)) * height, 0) {}

TDibSection TDibSection::FromImage(const QImage& source, const QRect& area) {
    TDibSection dib(area.width(), area.height());
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb pixel = rgb.pixel(area.left() + x, area.top() + y);
            std::uint8_t* target = dib.PixelAt(x, y);
            target[0] = static_cast<std::uint8_t>(qBlue(pixel));
            target[1] = static_cast<std::uint8_t>(qGreen(pixel));
            target[2] = static_cast<std::uint8_t>(qRed(pixel));
        }
    return dib;
}

std::uint8_t* TDibSection::PixelAt(int x, int y) {
    return Bits.data() + static_cast<std::size_t>(PixelHeight - 1 - y) * DibRowSize(PixelWidth) +
           3 * x;
}

TDibDescription TDibSection::Describe() const {
    return {PixelWidth, PixelHeight, 24, Bits.empty() ? nullptr : Bits.data()};
}
