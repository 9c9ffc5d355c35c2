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

const std::uint8_t* ImageRow(const std::uint8_t* Bits, int Width, int Height, int Y) {
    return Bits + static_cast<std::size_t>(Height - 1 - Y) * DibRowSize(Width);
}

} // namespace

bool IsOpaquePixel(const std::uint8_t* Bgr, std::uint32_t TransColor, std::uint8_t Tolerance) {
    const int Red = static_cast<int>(Bgr[2]) - static_cast<int>(TransColor & 0xFF);
    const int Green = static_cast<int>(Bgr[1]) - static_cast<int>((TransColor >> 8) & 0xFF);
    const int Blue = static_cast<int>(Bgr[0]) - static_cast<int>((TransColor >> 16) & 0xFF);
    const int DistanceSquared = Red * Red + Green * Green + Blue * Blue;
    return DistanceSquared > static_cast<int>(Tolerance) * Tolerance;
}

namespace {

// Walks the rows from the top, each from the left, and reports every opaque
// pixel: StartRun(X, Y) for the first of a run, ExtendRun() for the others.
template <typename StartRun, typename ExtendRun>
void VisitOpaqueRuns(const std::uint8_t* Bits, int Width, int Height, std::uint32_t TransColor,
                     std::uint8_t Tolerance, StartRun startRun, ExtendRun extendRun) {
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint8_t* Pixel = ImageRow(Bits, Width, Height, Y);
        bool AfterTransparent = true;
        for (int X = 0; X < Width; ++X, Pixel += 3) {
            if (!IsOpaquePixel(Pixel, TransColor, Tolerance)) {
                AfterTransparent = true;
            } else if (AfterTransparent) {
                startRun(X, Y);
                AfterTransparent = false;
            } else {
                extendRun();
            }
        }
    }
}

} // namespace

int CountOpaqueRuns(const std::uint8_t* Bits, int Width, int Height, std::uint32_t TransColor,
                    std::uint8_t Tolerance) {
    int Count = 0;
    VisitOpaqueRuns(
        Bits, Width, Height, TransColor, Tolerance, [&Count](int, int) { ++Count; }, [] {});
    return Count;
}

std::vector<TRegionRect> CollectOpaqueRuns(int Count, const std::uint8_t* Bits, int Width,
                                           int Height, std::uint32_t TransColor,
                                           std::uint8_t Tolerance) {
    std::vector<TRegionRect> Runs;
    Runs.reserve(static_cast<std::size_t>(std::max(Count, 0)));
    VisitOpaqueRuns(
        Bits, Width, Height, TransColor, Tolerance,
        [&Runs](int X, int Y) {
            Runs.push_back({X, Y, X + 1, Y + 1});
        },
        [&Runs] { ++Runs.back().Right; });
    return Runs;
}

std::optional<QRegion> BuildFaceRegion(const TDibDescription& Bitmap, std::uint32_t TransColor,
                                       std::uint8_t Tolerance) {
    FACE_REGION_CHECK(Bitmap.BitsPerPixel == 24);
    FACE_REGION_CHECK(Bitmap.Bits != nullptr);
    const int Width = Bitmap.Width;
    const int Height = std::abs(Bitmap.Height);

    const int Count = CountOpaqueRuns(Bitmap.Bits, Width, Height, TransColor, Tolerance);
    if (Count == 0)
        return std::nullopt;
    const std::vector<TRegionRect> Runs =
        CollectOpaqueRuns(Count, Bitmap.Bits, Width, Height, TransColor, Tolerance);

    // The runs are one pixel high, ordered by row then column, and never touch
    // one another, which is the banded form QRegion::setRects asks for.
    const int BlockSize = std::min(Count, RegionBatchLimit);
    std::vector<QRect> Block;
    Block.reserve(static_cast<std::size_t>(BlockSize));
    std::optional<QRegion> Result;
    for (std::size_t First = 0; First < Runs.size(); First += BlockSize) {
        const std::size_t Last = std::min(Runs.size(), First + BlockSize);
        Block.clear();
        for (std::size_t I = First; I < Last; ++I) {
            const TRegionRect& Run = Runs[I];
            Block.emplace_back(Run.Left, Run.Top, Run.Right - Run.Left, Run.Bottom - Run.Top);
        }
        QRegion Piece;
        Piece.setRects(Block.data(), static_cast<int>(Block.size()));
        if (Piece.isEmpty())
            throw std::runtime_error("!hBatchRgn");
        if (Result)
            *Result = Result->united(Piece);
        else
            Result = Piece;
    }
    return Result;
}
