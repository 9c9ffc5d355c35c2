// SPDX-License-Identifier: GPL-3.0-or-later
#include "ButtonFixture.h"

#include <QSignalSpy>
#include <functional>

namespace {

// A 16 x 16 glyph: red, with its top left pixel transparent and the next one white.
QImage RedGlyph() {
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(qRgb(255, 0, 0));
    glyph.setPixel(0, 0, qRgba(0, 0, 0, 0));
    glyph.setPixel(1, 0, qRgb(255, 255, 255));
    return glyph;
}

bool IsGlyphInk(const QImage& glyph, int x, int y) {
    if (x < 0 || y < 0 || x >= glyph.width() || y >= glyph.height())
        return false;
    const QRgb pixel = glyph.pixel(x, y);
    return qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != 0xFFFFFF;
}

class ColorButton : public TButtonHost {
protected:
    TColorButton* MakeButton(const QString& caption, int w = 75, int h = 25) {
        auto* button = new TColorButton(Host.get());
        button->setGeometry(10, 10, w, h);
        button->setText(caption);
        button->SetColor(ColorFromQColor(QColor(Colors.Face)));
        button->show();
        return button;
    }

    TImageList Glyphs{16, 16};
};

} // namespace

TEST_F(ColorButton, FacesFollowTheFaceTable) {
    struct TCase {
        const char* Name;
        bool Default, Focus, Down;
        bool Ring, Pressed;
    };
    const TCase cases[] = {
        {"raised", false, false, false, false, false},
        {"default", true, false, false, true, false},
        {"focused", false, true, false, true, false},
        {"pressed", false, false, true, false, true},
        {"pressed and default", true, false, true, true, true},
        {"pressed and focused", false, true, true, true, true},
    };
    for (const QSize size : {QSize(75, 25), QSize(31, 17)})
        for (const TCase& c : cases) {
            // An empty caption: no text and no focus rectangle, only the face.
            TColorButton* button = MakeButton(QString(), size.width(), size.height());
            button->setDefault(c.Default);
            button->setDown(c.Down);
            if (c.Focus)
                Focus(*button);
            EXPECT_TRUE(SameImage(Render(*button),
                                  ExpectedFace(size.width(), size.height(), c.Ring, c.Pressed)))
                << c.Name << " " << size.width() << "x" << size.height();
            delete button;
        }
}

TEST_F(ColorButton, DefaultStyleFollowsQtsDefaultState) {
    TColorButton* button = MakeButton(QString());
    Render(*button);
    EXPECT_FALSE(button->GetDefaultStyle());
    button->setDefault(true);
    Render(*button);
    EXPECT_TRUE(button->GetDefaultStyle());
}

TEST_F(ColorButton, FocusRectangleInvertsEveryOtherBorderPixel) {
    for (const bool down : {false, true}) {
        TColorButton* button = MakeButton(QStringLiteral("OK"));
        button->setDown(down);
        Focus(*button);
        const QImage actual = Render(*button);

        // Face of the table, then the dotted outline (4, 4, 71, 21): columns 4
        // to 70, rows 4 to 20, whatever the pressed state.
        QImage expected = ExpectedFace(75, 25, true, down);
        for (int y = 4; y <= 20; ++y)
            for (int x = 4; x <= 70; ++x) {
                const bool border = x == 4 || x == 70 || y == 4 || y == 20;
                if (border && (x + y) % 2 == 0)
                    expected.setPixel(x, y, expected.pixel(x, y) ^ 0xFFFFFF);
            }
        const QRect caption = BoundsOf(actual, Colors.Text, actual.rect());
        ASSERT_FALSE(caption.isEmpty());
        ASSERT_TRUE(QRect(5, 5, 65, 15).contains(caption)) << "caption inside the outline";
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                expected.setPixel(x, y, actual.pixel(x, y));
        EXPECT_TRUE(SameImage(actual, expected)) << (down ? "pressed" : "raised");
        delete button;
    }
}

TEST_F(ColorButton, CaptionIsCentredRightOfTheGlyphColumn) {
    Glyphs.Add(RedGlyph());
    struct TCase {
        const char* Name;
        bool WithList;
        int Index;
        bool Down;
        int Shift; // columns right of the caption without a glyph
    };
    const TCase cases[] = {
        {"no list", false, 0, false, 0},
        {"index -1", true, -1, false, 0},
        {"16-pixel glyph: centred from column 22", true, 0, false, 11},
        {"pressed", false, 0, true, 1},
        {"pressed with glyph", true, 0, true, 12},
    };
    TColorButton* plain = MakeButton(QStringLiteral("Go"));
    const QRect reference = BoundsOf(Render(*plain), Colors.Text, plain->rect());
    ASSERT_FALSE(reference.isEmpty());
    for (const TCase& c : cases) {
        TColorButton* button = MakeButton(QStringLiteral("Go"));
        button->SetGlyphs(c.WithList ? &Glyphs : nullptr);
        button->SetGlyphIndex(c.Index);
        button->setDown(c.Down);
        const QRect caption = BoundsOf(Render(*button), Colors.Text, button->rect());
        EXPECT_EQ(caption, reference.translated(c.Shift, c.Down ? 1 : 0)) << c.Name;
        delete button;
    }
}

TEST_F(ColorButton, GlyphStartsACentredBlockOfGlyphAndCaption) {
    const QImage glyph = RedGlyph();
    Glyphs.Add(glyph);
    for (const bool down : {false, true}) {
        TColorButton* button = MakeButton(QStringLiteral("Go"));
        button->SetGlyphs(&Glyphs);
        button->setDown(down);
        const QImage actual = Render(*button);
        const int textWidth =
            QFontMetrics(button->font()).horizontalAdvance(QStringLiteral("Go")) + 2;
        const int x = (75 - textWidth - 16) / 2 + (down ? 1 : 0);
        const int y = (25 - 16 + 2) / 2 + (down ? 1 : 0);
        EXPECT_EQ(actual.pixel(x, y) & 0xFFFFFF, Colors.Face & 0xFFFFFF) << "transparent pixel";
        EXPECT_EQ(actual.pixel(x + 1, y) & 0xFFFFFF, 0xFFFFFFu) << "white pixel drawn";
        EXPECT_EQ(BoundsOf(actual, qRgb(255, 0, 0), actual.rect()), QRect(x, y, 16, 16));
        delete button;
    }
}

TEST_F(ColorButton, DisabledCaptionAndGlyphAreEmbossed) {
    const QImage glyph = RedGlyph();
    Glyphs.Add(glyph);
    TColorButton* button = MakeButton(QStringLiteral("Go"));
    button->SetGlyphs(&Glyphs);
    const QImage enabled = Render(*button);
    button->setEnabled(false);
    const QImage disabled = Render(*button);

    const int textWidth = QFontMetrics(button->font()).horizontalAdvance(QStringLiteral("Go")) + 2;
    const int glyphX = (75 - textWidth - 16) / 2;
    const int glyphY = (25 - 16 + 2) / 2;
    QImage expected = ExpectedFace(75, 25, false, false);
    const auto paint = [&expected](int x, int y, QRgb color) {
        if (expected.rect().contains(x, y))
            expected.setPixel(x, y, color);
    };
    // Glyph, then caption; each first in ColorHi one pixel right and down, then
    // in ColorLo at its place.
    for (const int shift : {1, 0})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (IsGlyphInk(glyph, x, y))
                    paint(glyphX + x + shift, glyphY + y + shift, shift ? Colors.Hi : Colors.Lo);
    const QRect caption = BoundsOf(enabled, Colors.Text, enabled.rect());
    ASSERT_FALSE(caption.isEmpty());
    for (const int shift : {1, 0})
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                if ((enabled.pixel(x, y) & 0xFFFFFF) == (Colors.Text & 0xFFFFFF))
                    paint(x + shift, y + shift, shift ? Colors.Hi : Colors.Lo);
    EXPECT_TRUE(SameImage(disabled, expected));
}

TEST_F(ColorButton, SettersRepaintOnlyOnChange) {
    Glyphs.Add(RedGlyph());
    TImageList other(16, 16);
    TColorButton* button = MakeButton(QStringLiteral("OK"));
    button->SetGlyphs(&Glyphs);
    ShowAndActivate();
    TPaintCounter counter;
    button->installEventFilter(&counter);

    struct TCase {
        const char* Name;
        std::function<void()> Same, Different;
    };
    const TCase cases[] = {
        {"Color", [&] { button->SetColor(button->GetColor()); },
         [&] { button->SetColor(clWhite); }},
        {"ColorLo", [&] { button->SetColorLo(clBtnShadow); }, [&] { button->SetColorLo(clBlack); }},
        {"ColorHi", [&] { button->SetColorHi(clBtnHighlight); },
         [&] { button->SetColorHi(clWhite); }},
        {"GlyphIndex", [&] { button->SetGlyphIndex(0); }, [&] { button->SetGlyphIndex(-1); }},
        {"Glyphs", [&] { button->SetGlyphs(&Glyphs); }, [&] { button->SetGlyphs(&other); }},
    };
    for (const TCase& c : cases) {
        QApplication::processEvents();
        counter.Paints = 0;
        c.Same();
        QApplication::processEvents();
        EXPECT_EQ(counter.Paints, 0) << c.Name << " set to its value";
        c.Different();
        QApplication::processEvents();
        EXPECT_GT(counter.Paints, 0) << c.Name << " changed";
    }
}

TEST_F(ColorButton, EnabledAndFontChangesRepaint) {
    TColorButton* button = MakeButton(QStringLiteral("OK"));
    ShowAndActivate();
    TPaintCounter counter;
    button->installEventFilter(&counter);
    QApplication::processEvents();
    counter.Paints = 0;
    button->setEnabled(false);
    QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
    counter.Paints = 0;
    QFont bigger = button->font();
    bigger.setPointSize(12);
    button->setFont(bigger);
    QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
}

TEST_F(ColorButton, DoubleClickIsASecondPress) {
    TColorButton* button = MakeButton(QStringLiteral("OK"));
    ShowAndActivate();
    QSignalSpy clicks(button, &TColorButton::clicked);
    // Press, release, then a double-click without its own press, then release.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ColorButton, KeepsPushButtonKeyboardBehaviour) {
    TColorButton* button = MakeButton(QStringLiteral("OK"));
    Focus(*button);
    QSignalSpy clicks(button, &TColorButton::clicked);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ColorButton, DestroyedImageListLeavesNoGlyph) {
    auto list = std::make_unique<TImageList>(16, 16);
    list->Add(RedGlyph());
    TColorButton* button = MakeButton(QStringLiteral("Go"));
    button->SetGlyphs(list.get());
    list.reset();
    EXPECT_EQ(button->GetGlyphs(), nullptr);
    const QImage actual = Render(*button);
    EXPECT_TRUE(BoundsOf(actual, qRgb(255, 0, 0), actual.rect()).isEmpty());
}

TEST(TColor, SystemColoursComeFromThePalette) {
    const TFaceColors c;
    const QPalette palette = FixedPalette(c);
    EXPECT_EQ(ResolveColor(clBtnShadow, palette).rgb(), c.Lo);
    EXPECT_EQ(ResolveColor(clBtnHighlight, palette).rgb(), c.Hi);
    EXPECT_EQ(ResolveColor(clWindowFrame, palette).rgb(), c.Frame);
    EXPECT_EQ(ResolveColor(clWindow, palette).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(ResolveColor(RgbColor(1, 2, 3), palette).rgb(), qRgb(1, 2, 3));
    EXPECT_EQ(clBtnShadow, -2147483632);
    EXPECT_EQ(clBtnHighlight, -2147483628);
    EXPECT_EQ(clFuchsia, 16711935);
}

TEST(ImageList, RefusesANullImage) {
    TImageList list(16, 16);
    EXPECT_EQ(list.Add(QImage()), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(QImage(8, 8, QImage::Format_RGB32)), 0) << "scaled to the list's size";
}
