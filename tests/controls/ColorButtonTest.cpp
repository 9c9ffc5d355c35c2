#include "ButtonFixture.h"

#include <QSignalSpy>
#include <functional>

namespace {

// A 16 x 16 glyph: red, with its top left pixel transparent and the next one white.
QImage RedGlyph() {
    QImage Glyph(16, 16, QImage::Format_ARGB32);
    Glyph.fill(qRgb(255, 0, 0));
    Glyph.setPixel(0, 0, qRgba(0, 0, 0, 0));
    Glyph.setPixel(1, 0, qRgb(255, 255, 255));
    return Glyph;
}

bool IsGlyphInk(const QImage& Glyph, int X, int Y) {
    if (X < 0 || Y < 0 || X >= Glyph.width() || Y >= Glyph.height())
        return false;
    const QRgb Pixel = Glyph.pixel(X, Y);
    return qAlpha(Pixel) >= 128 && (Pixel & 0xFFFFFF) != 0xFFFFFF;
}

class ColorButton : public TButtonHost {
protected:
    TColorButton* MakeButton(const QString& Caption, int W = 75, int H = 25) {
        auto* Button = new TColorButton(Host.get());
        Button->setGeometry(10, 10, W, H);
        Button->setText(Caption);
        Button->SetColor(ColorFromQColor(QColor(Colors.Face)));
        Button->show();
        return Button;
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
    const TCase Cases[] = {
        {"raised", false, false, false, false, false},
        {"default", true, false, false, true, false},
        {"focused", false, true, false, true, false},
        {"pressed", false, false, true, false, true},
        {"pressed and default", true, false, true, true, true},
        {"pressed and focused", false, true, true, true, true},
    };
    for (const QSize Size : {QSize(75, 25), QSize(31, 17)})
        for (const TCase& Case : Cases) {
            // An empty caption: no text and no focus rectangle, only the face.
            TColorButton* Button = MakeButton(QString(), Size.width(), Size.height());
            Button->setDefault(Case.Default);
            Button->setDown(Case.Down);
            if (Case.Focus)
                Focus(*Button);
            EXPECT_TRUE(SameImage(Render(*Button), ExpectedFace(Size.width(), Size.height(),
                                                                Case.Ring, Case.Pressed)))
                << Case.Name << " " << Size.width() << "x" << Size.height();
            delete Button;
        }
}

TEST_F(ColorButton, DefaultStyleFollowsQtsDefaultState) {
    TColorButton* Button = MakeButton(QString());
    Render(*Button);
    EXPECT_FALSE(Button->GetDefaultStyle());
    Button->setDefault(true);
    Render(*Button);
    EXPECT_TRUE(Button->GetDefaultStyle());
}

TEST_F(ColorButton, FocusRectangleInvertsEveryOtherBorderPixel) {
    for (const bool Down : {false, true}) {
        TColorButton* Button = MakeButton(QStringLiteral("OK"));
        Button->setDown(Down);
        Focus(*Button);
        const QImage Actual = Render(*Button);

        // Face of the table, then the dotted outline (4, 4, 71, 21): columns 4
        // to 70, rows 4 to 20, whatever the pressed state.
        QImage Expected = ExpectedFace(75, 25, true, Down);
        for (int Y = 4; Y <= 20; ++Y)
            for (int X = 4; X <= 70; ++X) {
                const bool Border = X == 4 || X == 70 || Y == 4 || Y == 20;
                if (Border && (X + Y) % 2 == 0)
                    Expected.setPixel(X, Y, Expected.pixel(X, Y) ^ 0xFFFFFF);
            }
        const QRect Caption = BoundsOf(Actual, Colors.Text, Actual.rect());
        ASSERT_FALSE(Caption.isEmpty());
        ASSERT_TRUE(QRect(5, 5, 65, 15).contains(Caption)) << "caption inside the outline";
        for (int Y = Caption.top(); Y <= Caption.bottom(); ++Y)
            for (int X = Caption.left(); X <= Caption.right(); ++X)
                Expected.setPixel(X, Y, Actual.pixel(X, Y));
        EXPECT_TRUE(SameImage(Actual, Expected)) << (Down ? "pressed" : "raised");
        delete Button;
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
    const TCase Cases[] = {
        {"no list", false, 0, false, 0},
        {"index -1", true, -1, false, 0},
        {"16-pixel glyph: centred from column 22", true, 0, false, 11},
        {"pressed", false, 0, true, 1},
        {"pressed with glyph", true, 0, true, 12},
    };
    TColorButton* Plain = MakeButton(QStringLiteral("Go"));
    const QRect Reference = BoundsOf(Render(*Plain), Colors.Text, Plain->rect());
    ASSERT_FALSE(Reference.isEmpty());
    for (const TCase& Case : Cases) {
        TColorButton* Button = MakeButton(QStringLiteral("Go"));
        Button->SetGlyphs(Case.WithList ? &Glyphs : nullptr);
        Button->SetGlyphIndex(Case.Index);
        Button->setDown(Case.Down);
        const QRect Caption = BoundsOf(Render(*Button), Colors.Text, Button->rect());
        EXPECT_EQ(Caption, Reference.translated(Case.Shift, Case.Down ? 1 : 0)) << Case.Name;
        delete Button;
    }
}

TEST_F(ColorButton, GlyphStartsACentredBlockOfGlyphAndCaption) {
    const QImage Glyph = RedGlyph();
    Glyphs.Add(Glyph);
    for (const bool Down : {false, true}) {
        TColorButton* Button = MakeButton(QStringLiteral("Go"));
        Button->SetGlyphs(&Glyphs);
        Button->setDown(Down);
        const QImage Actual = Render(*Button);
        const int TextWidth =
            QFontMetrics(Button->font()).horizontalAdvance(QStringLiteral("Go")) + 2;
        const int X = (75 - TextWidth - 16) / 2 + (Down ? 1 : 0);
        const int Y = (25 - 16 + 2) / 2 + (Down ? 1 : 0);
        EXPECT_EQ(Actual.pixel(X, Y) & 0xFFFFFF, Colors.Face & 0xFFFFFF) << "transparent pixel";
        EXPECT_EQ(Actual.pixel(X + 1, Y) & 0xFFFFFF, 0xFFFFFFu) << "white pixel drawn";
        EXPECT_EQ(BoundsOf(Actual, qRgb(255, 0, 0), Actual.rect()), QRect(X, Y, 16, 16));
        delete Button;
    }
}

TEST_F(ColorButton, DisabledCaptionAndGlyphAreEmbossed) {
    const QImage Glyph = RedGlyph();
    Glyphs.Add(Glyph);
    TColorButton* Button = MakeButton(QStringLiteral("Go"));
    Button->SetGlyphs(&Glyphs);
    const QImage Enabled = Render(*Button);
    Button->setEnabled(false);
    const QImage Disabled = Render(*Button);

    const int TextWidth = QFontMetrics(Button->font()).horizontalAdvance(QStringLiteral("Go")) + 2;
    const int GX = (75 - TextWidth - 16) / 2;
    const int GY = (25 - 16 + 2) / 2;
    QImage Expected = ExpectedFace(75, 25, false, false);
    const auto Paint = [&Expected](int X, int Y, QRgb Color) {
        if (Expected.rect().contains(X, Y))
            Expected.setPixel(X, Y, Color);
    };
    // Glyph, then caption; each first in ColorHi one pixel right and down, then
    // in ColorLo at its place.
    for (const int Shift : {1, 0})
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                if (IsGlyphInk(Glyph, X, Y))
                    Paint(GX + X + Shift, GY + Y + Shift, Shift ? Colors.Hi : Colors.Lo);
    const QRect Caption = BoundsOf(Enabled, Colors.Text, Enabled.rect());
    ASSERT_FALSE(Caption.isEmpty());
    for (const int Shift : {1, 0})
        for (int Y = Caption.top(); Y <= Caption.bottom(); ++Y)
            for (int X = Caption.left(); X <= Caption.right(); ++X)
                if ((Enabled.pixel(X, Y) & 0xFFFFFF) == (Colors.Text & 0xFFFFFF))
                    Paint(X + Shift, Y + Shift, Shift ? Colors.Hi : Colors.Lo);
    EXPECT_TRUE(SameImage(Disabled, Expected));
}

TEST_F(ColorButton, SettersRepaintOnlyOnChange) {
    Glyphs.Add(RedGlyph());
    TImageList Other(16, 16);
    TColorButton* Button = MakeButton(QStringLiteral("OK"));
    Button->SetGlyphs(&Glyphs);
    ShowAndActivate();
    TPaintCounter Counter;
    Button->installEventFilter(&Counter);

    struct TCase {
        const char* Name;
        std::function<void()> Same, Different;
    };
    const TCase Cases[] = {
        {"Color", [&] { Button->SetColor(Button->GetColor()); },
         [&] { Button->SetColor(clWhite); }},
        {"ColorLo", [&] { Button->SetColorLo(clBtnShadow); }, [&] { Button->SetColorLo(clBlack); }},
        {"ColorHi", [&] { Button->SetColorHi(clBtnHighlight); },
         [&] { Button->SetColorHi(clWhite); }},
        {"GlyphIndex", [&] { Button->SetGlyphIndex(0); }, [&] { Button->SetGlyphIndex(-1); }},
        {"Glyphs", [&] { Button->SetGlyphs(&Glyphs); }, [&] { Button->SetGlyphs(&Other); }},
    };
    for (const TCase& Case : Cases) {
        QApplication::processEvents();
        Counter.Paints = 0;
        Case.Same();
        QApplication::processEvents();
        EXPECT_EQ(Counter.Paints, 0) << Case.Name << " set to its value";
        Case.Different();
        QApplication::processEvents();
        EXPECT_GT(Counter.Paints, 0) << Case.Name << " changed";
    }
}

TEST_F(ColorButton, EnabledAndFontChangesRepaint) {
    TColorButton* Button = MakeButton(QStringLiteral("OK"));
    ShowAndActivate();
    TPaintCounter Counter;
    Button->installEventFilter(&Counter);
    QApplication::processEvents();
    Counter.Paints = 0;
    Button->setEnabled(false);
    QApplication::processEvents();
    EXPECT_GT(Counter.Paints, 0);
    Counter.Paints = 0;
    QFont Bigger = Button->font();
    Bigger.setPointSize(12);
    Button->setFont(Bigger);
    QApplication::processEvents();
    EXPECT_GT(Counter.Paints, 0);
}

TEST_F(ColorButton, DoubleClickIsASecondPress) {
    TColorButton* Button = MakeButton(QStringLiteral("OK"));
    ShowAndActivate();
    QSignalSpy Clicks(Button, &TColorButton::clicked);
    // Press, release, then a double-click without its own press, then release.
    QTest::mouseClick(Button, Qt::LeftButton);
    QTest::mouseDClick(Button, Qt::LeftButton);
    QTest::mouseRelease(Button, Qt::LeftButton);
    EXPECT_EQ(Clicks.count(), 2);
}

TEST_F(ColorButton, KeepsPushButtonKeyboardBehaviour) {
    TColorButton* Button = MakeButton(QStringLiteral("OK"));
    Focus(*Button);
    QSignalSpy Clicks(Button, &TColorButton::clicked);
    QTest::keyClick(Button, Qt::Key_Space);
    EXPECT_EQ(Clicks.count(), 1);
}

TEST_F(ColorButton, DestroyedImageListLeavesNoGlyph) {
    auto List = std::make_unique<TImageList>(16, 16);
    List->Add(RedGlyph());
    TColorButton* Button = MakeButton(QStringLiteral("Go"));
    Button->SetGlyphs(List.get());
    List.reset();
    EXPECT_EQ(Button->GetGlyphs(), nullptr);
    const QImage Actual = Render(*Button);
    EXPECT_TRUE(BoundsOf(Actual, qRgb(255, 0, 0), Actual.rect()).isEmpty());
}

TEST(TColor, SystemColoursComeFromThePalette) {
    const TFaceColors C;
    const QPalette Palette = FixedPalette(C);
    EXPECT_EQ(ResolveColor(clBtnShadow, Palette).rgb(), C.Lo);
    EXPECT_EQ(ResolveColor(clBtnHighlight, Palette).rgb(), C.Hi);
    EXPECT_EQ(ResolveColor(clWindowFrame, Palette).rgb(), C.Frame);
    EXPECT_EQ(ResolveColor(clWindow, Palette).rgb(), qRgb(255, 255, 255));
    EXPECT_EQ(ResolveColor(RgbColor(1, 2, 3), Palette).rgb(), qRgb(1, 2, 3));
    EXPECT_EQ(clBtnShadow, -2147483632);
    EXPECT_EQ(clBtnHighlight, -2147483628);
    EXPECT_EQ(clFuchsia, 16711935);
}

TEST(ImageList, RefusesANullImage) {
    TImageList List(16, 16);
    EXPECT_EQ(List.Add(QImage()), -1);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.Add(QImage(8, 8, QImage::Format_RGB32)), 0) << "scaled to the list's size";
}
