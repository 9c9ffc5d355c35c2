// SPDX-License-Identifier: GPL-3.0-or-later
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
    TDibSection(int width, int height);

    // A 1:1 copy of source's pixels in the rectangle area (alpha is dropped).
    static TDibSection FromImage(const QImage& source, const QRect& area);

    int Width() const { return PixelWidth; }
    int Height() const { return PixelHeight; }
    std::uint8_t* PixelAt(int x, int y);
    TDibDescription Describe() const;

private:
    int PixelWidth;
    int PixelHeight;
    std::vector<std::uint8_t> Bits;
};
