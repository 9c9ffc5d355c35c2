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
// padded to a multiple of 4 bytes. Padding bytes hold Filler, so a builder that
// reads them sees a colour far from fuchsia.
struct TFixture {
    int Width;
    int Height;
    int RowSize;
    std::vector<std::uint8_t> Bits;

    TFixture(int W, int H, std::function<TRgb(int, int)> Pixel, std::uint8_t Filler = 0x00)
        : Width(W), Height(H), RowSize((3 * W + 3) / 4 * 4),
          Bits(static_cast<std::size_t>(RowSize) * H, Filler) {
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                const TRgb C = Pixel(X, Y);
                std::uint8_t* P = &Bits[static_cast<std::size_t>(H - 1 - Y) * RowSize + 3 * X];
                P[0] = static_cast<std::uint8_t>(C.Blue);
                P[1] = static_cast<std::uint8_t>(C.Green);
                P[2] = static_cast<std::uint8_t>(C.Red);
            }
    }

    TDibDescription Describe() const { return {Width, Height, 24, Bits.data()}; }

    std::vector<TRegionRect> Runs(std::uint8_t Tolerance = 0) const {
        const int Count = CountOpaqueRuns(Bits.data(), Width, Height, Fuchsia, Tolerance);
        return CollectOpaqueRuns(Count, Bits.data(), Width, Height, Fuchsia, Tolerance);
    }
};

TRgb Clear(int, int) {
    return {255, 0, 255};
}

// The union of rectangles one by one, the plain way to build the expected region.
QRegion UnionOf(const std::vector<TRegionRect>& Rects) {
    QRegion Region;
    for (const TRegionRect& R : Rects)
        Region += QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    return Region;
}

} // namespace

TEST(FaceRegion, RowSizeIsThreeBytesPerPixelRoundedUpToFour) {
    EXPECT_EQ(DibRowSize(1), 4);
    EXPECT_EQ(DibRowSize(4), 12);
    EXPECT_EQ(DibRowSize(5), 16);
    EXPECT_EQ(DibRowSize(50), 152);
}

TEST(FaceRegion, AllTransparentGivesNoRegion) {
    const TFixture Bitmap(7, 5, Clear);
    EXPECT_EQ(Bitmap.Runs().size(), 0u);
    EXPECT_FALSE(BuildFaceRegion(Bitmap.Describe(), Fuchsia, 0).has_value());
}

TEST(FaceRegion, SinglePixelGivesOneRectangle) {
    const TFixture Bitmap(6, 5, [](int X, int Y) {
        return X == 3 && Y == 2 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
    });
    EXPECT_EQ(Bitmap.Runs(), (std::vector<TRegionRect>{{3, 2, 4, 3}}));
    const auto Region = BuildFaceRegion(Bitmap.Describe(), Fuchsia, 0);
    ASSERT_TRUE(Region.has_value());
    EXPECT_TRUE(SameRegion(*Region, QRegion(3, 2, 1, 1)));
}

TEST(FaceRegion, TransparentPixelSplitsARun) {
    // Opaque, opaque, transparent, opaque in the one row.
    const TFixture Bitmap(4, 1, [](int X, int) {
        return X == 2 ? TRgb{255, 0, 255} : TRgb{10, 20, 30};
    });
    EXPECT_EQ(Bitmap.Runs(), (std::vector<TRegionRect>{{0, 0, 2, 1}, {3, 0, 4, 1}}));
}

TEST(FaceRegion, RunsComeOutByRowThenColumn) {
    // Row 0: columns 1-2; row 1: columns 0 and 3; row 2: nothing; row 3: all.
    const char* Rows[] = {".##.", "#..#", "....", "####"};
    const TFixture Bitmap(4, 4, [&Rows](int X, int Y) {
        return Rows[Y][X] == '#' ? TRgb{0, 128, 0} : TRgb{255, 0, 255};
    });
    EXPECT_EQ(Bitmap.Runs(),
              (std::vector<TRegionRect>{{1, 0, 3, 1}, {0, 1, 1, 2}, {3, 1, 4, 2}, {0, 3, 4, 4}}));
}

TEST(FaceRegion, PixelTestComparesSquaredDistanceWithSquaredTolerance) {
    struct TCase {
        TRgb Pixel;
        std::uint8_t Tolerance;
        bool Opaque;
    };
    const TCase Cases[] = {
        {{255, 0, 255}, 0, false}, // exactly the transparent colour
        {{255, 0, 254}, 0, true},  // one step off counts at tolerance 0
        {{250, 0, 250}, 8, false}, // d^2 = 50 <= 64
        {{250, 0, 250}, 7, true},  // d^2 = 50 > 49
        {{255, 7, 255}, 7, false}, // d^2 = 49, on the boundary
        {{0, 0, 0}, 255, true},    // d^2 = 130050 > 65025
        {{0, 0, 255}, 255, false}, // d^2 = 65025, on the boundary
        {{0, 255, 0}, 255, true},  // the far corner of the cube
    };
    for (const TCase& Case : Cases) {
        const std::uint8_t Bgr[3] = {static_cast<std::uint8_t>(Case.Pixel.Blue),
                                     static_cast<std::uint8_t>(Case.Pixel.Green),
                                     static_cast<std::uint8_t>(Case.Pixel.Red)};
        EXPECT_EQ(IsOpaquePixel(Bgr, Fuchsia, Case.Tolerance), Case.Opaque)
            << Case.Pixel.Red << "," << Case.Pixel.Green << "," << Case.Pixel.Blue << " at "
            << int(Case.Tolerance);
    }
}

TEST(FaceRegion, ColourBytesAreBlueGreenRedAndTransColourRedLow) {
    // A pure blue pixel against a pure blue transparent colour is transparent.
    const TFixture Bitmap(2, 1, [](int X, int) {
        return X == 0 ? TRgb{0, 0, 255} : TRgb{255, 0, 0};
    });
    const std::uint32_t Blue = 0xFF0000;
    EXPECT_EQ(CountOpaqueRuns(Bitmap.Bits.data(), 2, 1, Blue, 0), 1);
    const auto Runs = CollectOpaqueRuns(1, Bitmap.Bits.data(), 2, 1, Blue, 0);
    EXPECT_EQ(Runs, (std::vector<TRegionRect>{{1, 0, 2, 1}}));
}

TEST(FaceRegion, TopImageRowIsTheLastRowInMemory) {
    const TFixture Bitmap(3, 4, [](int, int Y) {
        return Y == 0 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
    });
    // The fixture stored the top row last; only the last 3 pixels are opaque.
    EXPECT_EQ(Bitmap.Bits[3 * 12 + 0], 0);
    EXPECT_EQ(Bitmap.Bits[0], 255);
    EXPECT_EQ(Bitmap.Runs(), (std::vector<TRegionRect>{{0, 0, 3, 1}}));
}

TEST(FaceRegion, RowPaddingIsSkipped) {
    // Padding holds black, which would read as opaque if the rows were packed.
    for (const int Width : {1, 50}) {
        const TFixture Bitmap(Width, 3, [Width](int X, int Y) {
            return X == Width - 1 && Y == 1 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
        });
        EXPECT_EQ(Bitmap.RowSize, Width == 1 ? 4 : 152);
        EXPECT_EQ(Bitmap.Runs(), (std::vector<TRegionRect>{{Width - 1, 1, Width, 2}}))
            << "width " << Width;
        const auto Region = BuildFaceRegion(Bitmap.Describe(), Fuchsia, 0);
        ASSERT_TRUE(Region.has_value());
        EXPECT_TRUE(SameRegion(*Region, QRegion(Width - 1, 1, 1, 1)));
    }
}

TEST(FaceRegion, NegativeHeightCountsAsItsAbsoluteValue) {
    const TFixture Bitmap(2, 2, [](int X, int Y) {
        return X == 1 && Y == 0 ? TRgb{0, 0, 0} : TRgb{255, 0, 255};
    });
    TDibDescription Description = Bitmap.Describe();
    Description.Height = -2;
    const auto Region = BuildFaceRegion(Description, Fuchsia, 0);
    ASSERT_TRUE(Region.has_value());
    EXPECT_TRUE(SameRegion(*Region, QRegion(1, 0, 1, 1)));
}

TEST(FaceRegion, ManyRunsInBlocksGiveTheSameRegionAsOneUnion) {
    // Every other pixel opaque: Width / 2 runs per row. 1000 runs fill exactly
    // one block; 2500 runs make blocks of 1000, 1000 and 500.
    struct TCase {
        int Width, Height, Runs;
    };
    for (const TCase Case : {TCase{100, 20, 1000}, TCase{100, 50, 2500}, TCase{7, 3, 11}}) {
        const TFixture Bitmap(Case.Width, Case.Height, [](int X, int Y) {
            return (X + Y) % 2 == 0 ? TRgb{X % 256, Y % 256, 0} : TRgb{255, 0, 255};
        });
        const auto Runs = Bitmap.Runs();
        ASSERT_EQ(static_cast<int>(Runs.size()), Case.Runs);
        const auto Region = BuildFaceRegion(Bitmap.Describe(), Fuchsia, 0);
        ASSERT_TRUE(Region.has_value());
        EXPECT_TRUE(SameRegion(*Region, UnionOf(Runs))) << Case.Runs << " runs";
        EXPECT_TRUE(Region->contains(QPoint(Case.Width - 2, Case.Height - 1)) ==
                    ((Case.Width - 2 + Case.Height - 1) % 2 == 0));
    }
}

TEST(FaceRegion, ToleranceWidensTheTransparentColour) {
    // A halo of near-fuchsia pixels around a dark centre.
    const TFixture Bitmap(3, 3, [](int X, int Y) {
        return X == 1 && Y == 1 ? TRgb{0, 0, 0} : TRgb{250, 0, 250};
    });
    EXPECT_TRUE(SameRegion(*BuildFaceRegion(Bitmap.Describe(), Fuchsia, 8), QRegion(1, 1, 1, 1)));
    EXPECT_TRUE(SameRegion(*BuildFaceRegion(Bitmap.Describe(), Fuchsia, 7), QRegion(0, 0, 3, 3)));
}
