// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaceRegion.h"
#include "ButtonFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t Fuchsia = 0xFF00FF; // red 255, green 0, blue 255

struct TRgb {
    int Red, Green, Blue;
};

// A 24-bit bitmap laid out by hand: blue, green, red; rows bottom-up; each row
// padded to a multiple of 4 bytes. Padding bytes hold filler, so a builder that
// reads them sees a colour far from fuchsia.
struct TFixture {
    int Width;
    int Height;
    int RowSize;
    std::vector<std::uint8_t> Bits;

    TFixture(int w, int h, std::function<TRgb(int, int)> pixel, std::uint8_t filler = 0x00)
        : Width(w), Height(h), RowSize((3 * w + 3) / 4 * 4),
          Bits(static_cast<std::size_t>(RowSize) * h, filler) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TRgb c = pixel(x, y);
                std::uint8_t* p = &Bits[static_cast<std::size_t>(h - 1 - y) * RowSize + 3 * x];
                p[0] = static_cast<std::uint8_t>(c.Blue);
                p[1] = static_cast<std::uint8_t>(c.Green);
                p[2] = static_cast<std::uint8_t>(c.Red);
            }
    }

    TDibDescription Describe() const { return {Width, Height, 24, Bits.data()}; }

    std::vector<TRegionRect> Runs(std::uint8_t tolerance = 0) const {
        const int count = CountOpaqueRuns(Bits.data(), Width, Height, Fuchsia, tolerance);
        return CollectOpaqueRuns(count, Bits.data(), Width, Height, Fuchsia, tolerance);
    }
};

TRgb Clear(int, int) {
    return {255, 0, 255};
}

// The union of rectangles one by one, the plain way to build the expected region.
QRegion UnionOf(const std::vector<TRegionRect>& rects) {
    QRegion region;
    for (const TRegionRect& r : rects)
        region += QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    return region;
}

} // namespace

TEST(FaceRegion, RowSizeIsThreeBytesPerPixelRoundedUpToFour) {
    EXPECT_EQ(DibRowSize(1), 4);
    EXPECT_EQ(DibRowSize(4), 12);
    EXPECT_EQ(DibRowSize(5), 16);
    EXPECT_EQ(DibRowSize(50), 152);
}

TEST(FaceRegion, AllTransparentGivesNoRegion) {
    const TFixture bitmap(7, 5, Clear);
    EXPECT_EQ(bitmap.Runs().size(), 0u);
    EXPECT_FALSE(BuildFaceRegion(bitmap.Describe(), Fuchsia, 0).has_value());
}

TEST(FaceRegion, SinglePixelGivesOneRectangle) {
    const TFixture bitmap(6, 5, [](int x, int y) {
        return x == 3 && y == 2 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
    });
    EXPECT_EQ(bitmap.Runs(), (std::vector<TRegionRect>{{3, 2, 4, 3}}));
    const auto region = BuildFaceRegion(bitmap.Describe(), Fuchsia, 0);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(SameRegion(*region, QRegion(3, 2, 1, 1)));
}

TEST(FaceRegion, TransparentPixelSplitsARun) {
    // Opaque, opaque, transparent, opaque in the one row.
    const TFixture bitmap(4, 1, [](int x, int) {
        return x == 2 ? TRgb{255, 0, 255} : TRgb{10, 20, 30};
    });
    EXPECT_EQ(bitmap.Runs(), (std::vector<TRegionRect>{{0, 0, 2, 1}, {3, 0, 4, 1}}));
}

TEST(FaceRegion, RunsComeOutByRowThenColumn) {
    // Row 0: columns 1-2; row 1: columns 0 and 3; row 2: nothing; row 3: all.
    const char* rows[] = {".##.", "#..#", "....", "####"};
    const TFixture bitmap(4, 4, [&rows](int x, int y) {
        return rows[y][x] == '#' ? TRgb{0, 128, 0} : TRgb{255, 0, 255};
    });
    EXPECT_EQ(bitmap.Runs(),
              (std::vector<TRegionRect>{{1, 0, 3, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}, {0, 3, 4, 4}}));
}

TEST(FaceRegion, PixelTestComparesSquaredDistanceWithSquaredTolerance) {
    struct TCase {
        TRgb Pixel;
        std::uint8_t Tolerance;
        bool Opaque;
    };
    const TCase cases[] = {
        {{255, 0, 255}, 0, false}, // exactly the transparent colour
        {{255, 0, 254}, 0, true},  // one step off counts at tolerance 0
        {{250, 0, 250}, 8, false}, // d^2 = 50 <= 64
        {{250, 0, 250}, 7, true},  // d^2 = 50 > 49
        {{255, 7, 255}, 7, false}, // d^2 = 49, on the boundary
        {{0, 0, 0}, 255, true},    // d^2 = 130050 > 65025
        {{0, 0, 255}, 255, false}, // d^2 = 65025, on the boundary
        {{0, 255, 0}, 255, true},  // the far corner of the cube
    };
    for (const TCase& c : cases) {
        const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(c.Pixel.Blue),
                                     static_cast<std::uint8_t>(c.Pixel.Green),
                                     static_cast<std::uint8_t>(c.Pixel.Red)};
        EXPECT_EQ(IsOpaquePixel(bgr, Fuchsia, c.Tolerance), c.Opaque)
            << c.Pixel.Red << "," << c.Pixel.Green << "," << c.Pixel.Blue << " at "
            << int(c.Tolerance);
    }
}

TEST(FaceRegion, ColourBytesAreBlueGreenRedAndTransColourRedLow) {
    // A pure blue pixel against a pure blue transparent colour is transparent.
    const TFixture bitmap(2, 1, [](int x, int) {
        return x == 0 ? TRgb{0, 0, 255} : TRgb{255, 0, 0};
    });
    const std::uint32_t blue = 0xFF0000;
    EXPECT_EQ(CountOpaqueRuns(bitmap.Bits.data(), 2, 1, blue, 0), 1);
    const auto runs = CollectOpaqueRuns(1, bitmap.Bits.data(), 2, 1, blue, 0);
    EXPECT_EQ(runs, (std::vector<TRegionRect>{{1, 0, 2, 1}}));
}

TEST(FaceRegion, TopImageRowIsTheLastRowInMemory) {
    const TFixture bitmap(3, 4, [](int, int y) {
        return y == 0 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
    });
    // The fixture stored the top row last; only the last 3 pixels are opaque.
    EXPECT_EQ(bitmap.Bits[3 * 12 + 0], 0);
    EXPECT_EQ(bitmap.Bits[0], 255);
    EXPECT_EQ(bitmap.Runs(), (std::vector<TRegionRect>{{0, 0, 3, 1}}));
}

TEST(FaceRegion, RowPaddingIsSkipped) {
    // Padding holds black, which would read as opaque if the rows were packed.
    for (const int width : {1, 50}) {
        const TFixture bitmap(width, 3, [width](int x, int y) {
            return x == width - 1 && y == 1 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
        });
        EXPECT_EQ(bitmap.RowSize, width == 1 ? 4 : 152);
        EXPECT_EQ(bitmap.Runs(), (std::vector<TRegionRect>{{width - 1, 1, width, 2}}))
            << "width " << width;
        const auto region = BuildFaceRegion(bitmap.Describe(), Fuchsia, 0);
        ASSERT_TRUE(region.has_value());
        EXPECT_TRUE(SameRegion(*region, QRegion(width - 1, 1, 1, 1)));
    }
}

TEST(FaceRegion, NegativeHeightCountsAsItsAbsoluteValue) {
    const TFixture bitmap(2, 2, [](int x, int y) {
        return x == 1 && y == 0 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
    });
    TDibDescription description = bitmap.Describe();
    description.Height = -2;
    const auto region = BuildFaceRegion(description, Fuchsia, 0);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(SameRegion(*region, QRegion(1, 0, 1, 1)));
}

TEST(FaceRegion, ManyRunsInBlocksGiveTheSameRegionAsOneUnion) {
    // Every other pixel opaque: Width / 2 runs per row. 1000 runs fill exactly
    // one block; 2500 runs make blocks of 1000, 1000 and 500.
    struct TCase {
        int Width, Height, Runs;
    };
    for (const TCase c : {TCase{100, 20, 1000}, TCase{100, 50, 2500}, TCase{7, 3, 11}}) {
        const TFixture bitmap(c.Width, c.Height, [](int x, int y) {
            return (x + y) % 2 == 0 ? TRgb{x % 256, y % 256, 0} : TRgb{255, 0, 255};
        });
        const auto runs = bitmap.Runs();
        ASSERT_EQ(static_cast<int>(runs.size()), c.Runs);
        const auto region = BuildFaceRegion(bitmap.Describe(), Fuchsia, 0);
        ASSERT_TRUE(region.has_value());
        EXPECT_TRUE(SameRegion(*region, UnionOf(runs))) << c.Runs << " runs";
        EXPECT_TRUE(region->contains(QPoint(c.Width - 2, c.Height - 1)) ==
                    ((c.Width - 2 + c.Height - 1) % 2 == 0));
    }
}

TEST(FaceRegion, ToleranceWidensTheTransparentColour) {
    // A halo of near-fuchsia pixels around a dark centre.
    const TFixture bitmap(3, 3, [](int x, int y) {
        return x == 1 && y == 1 ? TRgb{0, 0, 0} : TRgb{250, 0, 250};
    });
    EXPECT_TRUE(SameRegion(*BuildFaceRegion(bitmap.Describe(), Fuchsia, 8), QRegion(1, 1, 1, 1)));
    EXPECT_TRUE(SameRegion(*BuildFaceRegion(bitmap.Describe(), Fuchsia, 7), QRegion(0, 0, 3, 3)));
}
