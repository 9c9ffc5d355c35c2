// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>
#include <cstdint>
#include <optional>
#include <vector>

// Description of a 24-bit device-independent bitmap, as the region builder reads
// it. Pixels are 3 bytes each, blue, green, red. Each row takes 3 x Width bytes
// rounded up to a multiple of 4. Rows are stored bottom-up: image row y
// (0 = top) starts at byte (|Height| - 1 - y) x row size.
struct TDibDescription {
    int Width = 0;
    int Height = 0; // its absolute value is the number of rows
    int BitsPerPixel = 0;
    const std::uint8_t* Bits = nullptr;
};

// One rectangle of a region: columns Left to Right-1, rows Top to Bottom-1.
struct TRegionRect {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;

    friend bool operator==(const TRegionRect&, const TRegionRect&) = default;
};

// The largest number of rectangles handed over to build one piece of a region.
constexpr int RegionBatchLimit = 1000;

// Bytes in one stored row of a 24-bit bitmap width pixels wide.
constexpr int DibRowSize(int width) {
    return ((width * 24 + 31) & ~31) / 8;
}

// Colours are red in the low byte, green in the middle byte, blue in the third.
// A pixel is opaque when its distance from transColor is greater than tolerance,
// that is when d^2 > tolerance^2 with d^2 the sum of the squared differences.
bool IsOpaquePixel(const std::uint8_t* bgr, std::uint32_t transColor, std::uint8_t tolerance);

// The number of runs (maximal sequences of neighbouring opaque pixels in one
// image row) in the whole bitmap.
int CountOpaqueRuns(const std::uint8_t* bits, int width, int height, std::uint32_t transColor,
                    std::uint8_t tolerance);

// One rectangle (x0, y, x1 + 1, y + 1) per run, ordered by image row from the
// top, then by column. count is the result of CountOpaqueRuns.
std::vector<TRegionRect> CollectOpaqueRuns(int count, const std::uint8_t* bits, int width,
                                           int height, std::uint32_t transColor,
                                           std::uint8_t tolerance);

// The union of the runs of every opaque pixel, or nothing when there is none.
// The runs are turned into regions in blocks of at most RegionBatchLimit
// rectangles, each united into the result. A bitmap that is not 24-bit or has
// no pixels is a programming error and stops the program. Throws
// std::runtime_error("!hBatchRgn") when a block yields no region.
std::optional<QRegion> BuildFaceRegion(const TDibDescription& bitmap, std::uint32_t transColor,
                                       std::uint8_t tolerance);
