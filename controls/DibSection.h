#pragma once

#include "FaceRegion.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// A 24-bit device-independent bitmap that owns its pixels, laid out as
// TDibDescription explains: blue, green, red; rows bottom-up, padded to 4 bytes.
class TDibSection {
public:
    TDibSection(int Width, int Height);

    // A 1:1 copy of Source's pixels in the rectangle Area (alpha is dropped).
    static TDibSection FromImage(const QImage& Source, const QRect& Area);

    int Width() const { return PixelWidth; }
    int Height() const { return PixelHeight; }
    std::uint8_t* PixelAt(int X, int Y);
    TDibDescription Describe() const;

private:
    int PixelWidth;
    int PixelHeight;
    std::vector<std::uint8_t> Bits;
};
