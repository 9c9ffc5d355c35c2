#include "DibSection.h"

TDibSection::TDibSection(int Width, int Height)
    : PixelWidth(Width), PixelHeight(Height),
      Bits(static_cast<std::size_t>(DibRowSize(Width)) * Height, 0) {}

TDibSection TDibSection::FromImage(const QImage& Source, const QRect& Area) {
    TDibSection Dib(Area.width(), Area.height());
    const QImage Rgb = Source.convertToFormat(QImage::Format_RGB32);
    for (int Y = 0; Y < Area.height(); ++Y)
        for (int X = 0; X < Area.width(); ++X) {
            const QRgb Pixel = Rgb.pixel(Area.left() + X, Area.top() + Y);
            std::uint8_t* Target = Dib.PixelAt(X, Y);
            Target[0] = static_cast<std::uint8_t>(qBlue(Pixel));
            Target[1] = static_cast<std::uint8_t>(qGreen(Pixel));
            Target[2] = static_cast<std::uint8_t>(qRed(Pixel));
        }
    return Dib;
}

std::uint8_t* TDibSection::PixelAt(int X, int Y) {
    return Bits.data() + static_cast<std::size_t>(PixelHeight - 1 - Y) * DibRowSize(PixelWidth) +
           3 * X;
}

TDibDescription TDibSection::Describe() const {
    return {PixelWidth, PixelHeight, 24, Bits.empty() ? nullptr : Bits.data()};
}
