// SPDX-License-Identifier: GPL-3.0-or-later
#include "BitmapButton.h"
#include "ButtonFixture.h"

#include <QBitmap>

namespace {

// A strip whose pixel (x, y) has red x and green y, so every drawn pixel tells
// which strip column and row it was copied from, and any blending shows as a
// blue value or a colour that is no strip pixel.
QImage CodedStrip(int w, int h) {
    QImage strip(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            strip.setPixel(x, y, qRgb(x, y, 0));
    return strip;
}

// The strip columns a rendered face was copied from, one per button column,
// read from row y; fails the test if a pixel is no strip pixel of row y.
std::vector<int> SourceColumns(const QImage& face, int y) {
    std::vector<int> columns;
    for (int x = 0; x < face.width(); ++x) {
        const QRgb pixel = face.pixel(x, y);
        EXPECT_EQ(qBlue(pixel), 0) << "column " << x;
        EXPECT_EQ(qGreen(pixel), y) << "column " << x;
        columns.push_back(qRed(pixel));
    }
    return columns;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

class BitmapButton : public TButtonHost {
protected:
    TBitmapButton* MakeButton(const QString& caption = QString()) {
        auto* button = new TBitmapButton(Host.get());
        button->setGeometry(10, 10, 75, 25);
        button->setText(caption);
        button->SetColor(ColorFromQColor(QColor(Colors.Face)));
        button->show();
        return button;
    }

    enum TLook { Normal, Pressed, Disabled };

    QImage RenderLook(TBitmapButton& button, TLook look) {
        button.setDown(look == Pressed);
        button.setEnabled(look != Disabled);
        const QImage image = Render(button);
        button.setDown(false);
        button.setEnabled(true);
        return image;
    }
};

} // namespace

TEST_F(BitmapButton, StripTableGivesEachFacesSourceColumns) {
    struct TCase {
        int StripWidth, NumFaces;
        TLook Look;
        int First, Last; // source columns of the face
    };
    const TCase cases[] = {
        {150, 3, Normal, 0, 49}, {150, 3, Pressed, 50, 99}, {150, 3, Disabled, 100, 149},
        {100, 3, Normal, 0, 32}, {100, 3, Pressed, 33, 65}, {100, 3, Disabled, 66, 99},
        {51, 2, Normal, 0, 24},  {51, 2, Pressed, 25, 50},  {51, 2, Disabled, 0, 24},
        {30, 1, Normal, 0, 29},  {30, 1, Pressed, 0, 29},   {30, 1, Disabled, 0, 29},
    };
    for (const TCase& c : cases) {
        TBitmapButton* button = MakeButton();
        button->SetFaces(CodedStrip(c.StripWidth, 40));
        button->SetNumFaces(c.NumFaces);
        TOwnerDrawState state;
        if (c.Look == Pressed)
            state |= TOwnerDrawFlag::Pressed;
        if (c.Look == Disabled)
            state |= TOwnerDrawFlag::Disabled;
        EXPECT_EQ(button->FaceSource(state), QRect(c.First, 0, c.Last - c.First + 1, 40))
            << c.StripWidth << "/" << c.NumFaces << " look " << c.Look;
        delete button;
    }
}

TEST_F(BitmapButton, ShapedButtonCopiesFacesWithoutBlending) {
    struct TCase {
        int StripWidth, NumFaces;
        TLook Look;
        std::vector<int> Columns; // strip column behind each button column
    };
    // Faces as wide as the button are copied 1:1; a wider face loses whole columns.
    const TCase cases[] = {
        {150, 3, Normal, Range(0, 49)},      {150, 3, Pressed, Range(50, 99)},
        {150, 3, Disabled, Range(100, 149)}, {100, 3, Normal, Range(0, 32)},
        {100, 3, Pressed, Range(33, 65)},    {51, 2, Normal, Range(0, 24)},
        {51, 2, Disabled, Range(0, 24)},     {30, 1, Normal, Range(0, 29)},
        {30, 1, Pressed, Range(0, 29)},      {30, 1, Disabled, Range(0, 29)},
    };
    for (const TCase& c : cases) {
        TBitmapButton* button = MakeButton();
        button->SetFaces(CodedStrip(c.StripWidth, 40));
        button->SetNumFaces(c.NumFaces);
        button->SetAutoShape(true);
        const QImage face = RenderLook(*button, c.Look);
        for (const int row : {0, 17, 39})
            EXPECT_EQ(SourceColumns(face, row), c.Columns)
                << c.StripWidth << "/" << c.NumFaces << " look " << c.Look;
        delete button;
    }
}

TEST_F(BitmapButton, WiderFaceIsSqueezedByDroppingWholeColumns) {
    // 100/3: the 34-column disabled face in 33 columns; 51/2: the 26-column
    // pressed face in 25 columns.
    struct TCase {
        int StripWidth, NumFaces;
        TLook Look;
        int First, Last, Width;
    };
    for (const TCase c : {TCase{100, 3, Disabled, 66, 99, 33}, TCase{51, 2, Pressed, 25, 50, 25}}) {
        TBitmapButton* button = MakeButton();
        button->SetFaces(CodedStrip(c.StripWidth, 40));
        button->SetNumFaces(c.NumFaces);
        button->SetAutoShape(true);
        const std::vector<int> columns = SourceColumns(RenderLook(*button, c.Look), 5);
        ASSERT_EQ(static_cast<int>(columns.size()), c.Width);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_GE(columns[i], c.First);
            EXPECT_LE(columns[i], c.Last);
            if (i > 0) {
                const int step = columns[i] - columns[i - 1];
                EXPECT_TRUE(step == 1 || step == 2) << "at most one column dropped: " << step;
            }
        }
        delete button;
    }
}

TEST_F(BitmapButton, UnshapedFaceIsStretchedToTheButton) {
    TBitmapButton* button = MakeButton();
    button->SetFaces(CodedStrip(150, 40));
    button->SetNumFaces(3);
    button->setGeometry(10, 10, 100, 20);
    const QImage face = RenderLook(*button, Pressed);
    ASSERT_EQ(face.size(), QSize(100, 20));
    for (int x = 0; x < 100; ++x) {
        const QRgb pixel = face.pixel(x, 0);
        EXPECT_EQ(qRed(pixel), 50 + x / 2) << "each column repeated twice";
        EXPECT_EQ(qBlue(pixel), 0);
    }
    EXPECT_TRUE(button->mask().isEmpty()) << "rectangular without AutoShape";
}

TEST_F(BitmapButton, ShapedSizeIsLockedToOneFace) {
    TBitmapButton* button = MakeButton();
    button->SetFaces(CodedStrip(150, 40));
    button->SetNumFaces(3);
    button->SetAutoShape(true);
    EXPECT_EQ(button->size(), QSize(50, 40));
    button->resize(200, 100);
    EXPECT_EQ(button->size(), QSize(50, 40));
    button->SetBounds(5, 6, 200, 100);
    EXPECT_EQ(button->geometry(), QRect(5, 6, 50, 40));
    button->SetNumFaces(2);
    EXPECT_EQ(button->geometry(), QRect(5, 6, 75, 40));

    button->SetAutoShape(false);
    button->SetBounds(5, 6, 200, 100);
    EXPECT_EQ(button->size(), QSize(200, 100));
    EXPECT_TRUE(button->mask().isEmpty());
}

TEST_F(BitmapButton, ShapeFollowsTheNormalFacesOpaquePixels) {
    // Two 10 x 6 faces; the normal face is fuchsia but for a 4 x 2 block and a
    // near-fuchsia pixel (250, 0, 250), d^2 = 50 from fuchsia.
    QImage strip(20, 6, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 255));
    for (int y = 2; y < 4; ++y)
        for (int x = 3; x < 7; ++x)
            strip.setPixel(x, y, qRgb(0, 0, 0));
    strip.setPixel(0, 0, qRgb(250, 0, 250));
    TBitmapButton* button = MakeButton();
    button->SetFaces(strip);
    button->SetAutoShape(true);
    const QRegion block(3, 2, 4, 2);
    EXPECT_TRUE(SameRegion(button->mask(), block + QRegion(0, 0, 1, 1)));

    struct TCase {
        std::int16_t Tolerance;
        bool NearPixelOpaque;
    };
    // Only the low 8 bits count: 256 acts as 0 and -1 as 255.
    for (const TCase c : {TCase{8, false}, TCase{7, true}, TCase{256, true}, TCase{-1, false}}) {
        button->SetTransTolerance(c.Tolerance);
        EXPECT_TRUE(
            SameRegion(button->mask(), c.NearPixelOpaque ? block + QRegion(0, 0, 1, 1) : block))
            << c.Tolerance;
    }
    button->SetTransColor(clBlack);
    button->SetTransTolerance(0);
    EXPECT_TRUE(SameRegion(button->mask(), QRegion(0, 0, 10, 6) - block));
}

TEST_F(BitmapButton, ShapingFailuresKeepTheNewValueAndTheOldMask) {
    QImage allFuchsia(20, 6, QImage::Format_RGB32);
    allFuchsia.fill(qRgb(255, 0, 255));
    QImage strip = allFuchsia;
    strip.setPixel(1, 1, qRgb(0, 0, 0));

    TBitmapButton* button = MakeButton();
    button->SetFaces(strip);
    button->SetAutoShape(true);
    const QRegion shape = button->mask();
    ASSERT_TRUE(SameRegion(shape, QRegion(1, 1, 1, 1)));

    try {
        button->SetFaces(allFuchsia);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ(error.what(), "Failed to create region.");
    }
    EXPECT_EQ(button->GetFaces(), allFuchsia);
    EXPECT_EQ(button->mask(), shape);

    // A strip narrower than its number of faces has faces 0 pixels wide.
    button->SetFaces(strip);
    try {
        button->SetNumFaces(21);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_STREQ(error.what(), "Failed to create DIB section.");
    }
    EXPECT_EQ(button->GetNumFaces(), 21);
    EXPECT_EQ(button->mask(), shape);
}

TEST_F(BitmapButton, NumFacesBelowOneIsRefused) {
    TBitmapButton* button = MakeButton();
    button->SetFaces(CodedStrip(150, 40));
    button->SetNumFaces(3);
    button->SetAutoShape(true);
    for (const int value : {0, -1}) {
        button->SetNumFaces(value);
        EXPECT_EQ(button->GetNumFaces(), 3);
        EXPECT_EQ(button->size(), QSize(50, 40));
    }
}

TEST_F(BitmapButton, WithoutFacesItIsAColourButton) {
    auto* plain = new TColorButton(Host.get());
    plain->setGeometry(10, 10, 75, 25);
    plain->setText(QStringLiteral("OK"));
    plain->SetColor(ColorFromQColor(QColor(Colors.Face)));
    TBitmapButton* button = MakeButton(QStringLiteral("OK"));
    button->SetAutoShape(true);
    EXPECT_FALSE(button->GetAutoShape());
    EXPECT_TRUE(SameImage(Render(*button), Render(*plain)));
    button->setDown(true);
    plain->setDown(true);
    EXPECT_TRUE(SameImage(Render(*button), Render(*plain)));

    // Emptying the faces of a shaped button makes it plain again.
    button->SetFaces(CodedStrip(150, 40));
    button->SetAutoShape(true);
    button->SetFaces(QImage());
    EXPECT_FALSE(button->GetAutoShape());
    EXPECT_TRUE(button->mask().isEmpty());
}

TEST_F(BitmapButton, FocusRectangleWithoutDarkRingUnlessSuppressed) {
    QImage strip(150, 25, QImage::Format_RGB32);
    strip.fill(qRgb(90, 160, 90));
    TBitmapButton* button = MakeButton(QStringLiteral("OK"));
    button->SetFaces(strip);
    button->SetNumFaces(2);
    Focus(*button);

    const QImage shown = Render(*button);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, qRgb(90, 160, 90) & 0xFFFFFF) << "no dark ring";
    EXPECT_EQ(shown.pixel(4, 4) & 0xFFFFFF, ~qRgb(90, 160, 90) & 0xFFFFFF) << "focus dot";
    EXPECT_EQ(shown.pixel(5, 4) & 0xFFFFFF, qRgb(90, 160, 90) & 0xFFFFFF);

    button->SetNoFocusRect(true);
    const QImage hidden = Render(*button);
    EXPECT_EQ(hidden.pixel(4, 4) & 0xFFFFFF, qRgb(90, 160, 90) & 0xFFFFFF);
    // Only the dots differ: caption and face are the same.
    QImage undotted = shown;
    for (int y = 4; y <= 20; ++y)
        for (int x = 4; x <= 70; ++x)
            if ((x == 4 || x == 70 || y == 4 || y == 20) && (x + y) % 2 == 0)
                undotted.setPixel(x, y, undotted.pixel(x, y) ^ 0xFFFFFF);
    EXPECT_TRUE(SameImage(hidden, undotted));
}

TEST_F(BitmapButton, OwnFacesOrEmptyFacesDoNotRepaint) {
    TBitmapButton* button = MakeButton(QStringLiteral("OK"));
    ShowAndActivate();
    TPaintCounter counter;
    button->installEventFilter(&counter);
    QApplication::processEvents();

    counter.Paints = 0;
    button->SetFaces(QImage());
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0) << "empty faces while AutoShape is off";

    button->SetFaces(CodedStrip(150, 40));
    QApplication::processEvents();
    counter.Paints = 0;
    button->SetFaces(button->GetFaces());
    button->SetNumFaces(2);
    button->SetNoFocusRect(false);
    button->SetTransColor(clFuchsia);
    button->SetTransTolerance(0);
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0) << "values set to themselves";

    button->SetNumFaces(3);
    QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
}

TEST(BitmapButtonWithoutParent, RepaintsItself) {
    TBitmapButton button;
    button.SetFaces(CodedStrip(150, 40));
    button.SetAutoShape(true);
    button.SetNoFocusRect(true);
    EXPECT_EQ(button.size(), QSize(75, 40));
}

TEST_F(BitmapButton, TransparentPixelsOfAFacePictureShowTheirOwnColour) {
    // A picture with an alpha channel is drawn as its colours alone: nothing
    // behind the button shows through.
    QImage strip(30, 20, QImage::Format_ARGB32);
    strip.fill(qRgba(0, 0, 255, 0));
    TBitmapButton* button = MakeButton();
    button->SetFaces(strip);
    button->SetNumFaces(1);
    button->SetAutoShape(true);
    const QImage face = RenderLook(*button, Normal);
    EXPECT_EQ(face.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
    delete button;
}
