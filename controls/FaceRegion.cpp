// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaceRegion.h"

#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// Stops the program with the failed check and its place, in release builds too.
#define FACE_REGION_CHECK(Condition)                                                               \
    do {                                                                                           \
        if (!(Condition))                                                                          \
            qFatal("Check failed: %s (%s:%d)", #Condition, __FILE__, __LINE__);                    \
    } while (false)

const std::uint8_t* ImageRow(const std::uint8_t* bits, int width, int height, int y) {
    return bits + static_cast<std::size_t>(height - 1 - y) * DibRowSize(width);
}

} // namespace

bool IsOpaquePixel(const std::uint8_t* bgr, std::uint32_t transColor, std::uint8_t tolerance) {
    const int red = static_cast<int>(bgr[2]) - static_cast<int>(transColor & 0xFF);
    const int green = static_cast<int>(bgr[1]) - static_cast<int>((transColor >> 8) & 0xFF);
    const int blue = static_cast<int>(bgr[0]) - static_cast<int>((transColor >> 16) & 0xFF);
    const int distanceSquared = red * red + green * green + blue * blue;
    return distanceSquared > static_cast<int>(tolerance) * tolerance;
}

namespace {

// Walks the rows from the top, each from the left, and reports every opaque
// pixel: startRun(x, y) for the first of a run, extendRun() for the others.
template <typename StartRun, typename ExtendRun>
void VisitOpaqueRuns(const std::uint8_t* bits, int width, int height, std::uint32_t transColor,
                     std::uint8_t tolerance, StartRun startRun, ExtendRun extendRun) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = ImageRow(bits, width, height, y);
        bool afterTransparent = true;
        for (int x = 0; x < width; ++x, pixel += 3) {
            if (!IsOpaquePixel(pixel, transColor, tolerance)) {
                afterTransparent = true;
            } else if (afterTransparent) {
                startRun(x, y);
                afterTransparent = false;
            } else {
                extendRun();
            }
        }
    }
}

} // namespace

int CountOpaqueRuns(const std::uint8_t* bits, int width, int height, std::uint32_t transColor,
                    std::uint8_t tolerance) {
    int count = 0;
    VisitOpaqueRuns(
        bits, width, height, transColor, tolerance, [&count](int, int) { ++count; }, [] {});
    return count;
}

std::vector<TRegionRect> CollectOpaqueRuns(int count, const std::uint8_t* bits, int width,
                                           int height, std::uint32_t transColor,
                                           std::uint8_t tolerance) {
    std::vector<TRegionRect> runs;
    runs.reserve(static_cast<std::size_t>(std::max(count, 0)));
    VisitOpaqueRuns(
        bits, width, height, transColor, tolerance,
        [&runs](int x, int y) {
            runs.push_back({x, y, x + 1, y + 1});
        },
        [&runs] { ++runs.back().Right; });
    return runs;
}

std::optional<QRegion> BuildFaceRegion(const TDibDescription& bitmap, std::uint32_t transColor,
                                       std::uint8_t tolerance) {
    FACE_REGION_CHECK(bitmap.BitsPerPixel == 24);
    FACE_REGION_CHECK(bitmap.Bits != nullptr);
    const int width = bitmap.Width;
    const int height = std::abs(bitmap.Height);

    const int count = CountOpaqueRuns(bitmap.Bits, width, height, transColor, tolerance);
    if (count == 0)
        return std::nullopt;
    const std::vector<TRegionRect> runs =
        CollectOpaqueRuns(count, bitmap.Bits, width, height, transColor, tolerance);

    // The runs are one pixel high, ordered by row then column, and never touch
    // one another, which is the banded form QRegion::setRects asks for.
    const int blockSize = std::min(count, RegionBatchLimit);
    std::vector<QRect> block;
    block.reserve(static_cast<std::size_t>(blockSize));
    std::optional<QRegion> result;
    for (std::size_t first = 0; first < runs.size(); first += blockSize) {
        const std::size_t last = std::min(runs.size(), first + blockSize);
        block.clear();
        for (std::size_t i = first; i < last; ++i) {
            const TRegionRect& run = runs[i];
            block.emplace_back(run.Left, run.Top, run.Right - run.Left, run.Bottom - run.Top);
        }
        QRegion piece;
        piece.setRects(block.data(), static_cast<int>(block.size()));
        if (piece.isEmpty())
            throw std::runtime_error("!hBatchRgn");
        if (result)
            *result = result->united(piece);
        else
            result = piece;
    }
    return result;
}
