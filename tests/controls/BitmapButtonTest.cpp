#include "BitmapButton.h"
#include "ButtonFixture.h"

#include <QBitmap>

namespace {

// A strip whose pixel (x, y) has red x and green y, so every drawn pixel tells
// which strip column and row it was copied from, and any blending shows as a
// blue value or a colour that is no strip pixel.
QImage CodedStrip(int W, int H) {
    QImage Strip(W, H, QImage::Format_RGB32);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Strip.setPixel(X, Y, qRgb(X, Y, 0));
    return Strip;
}

// The strip columns a rendered face was copied from, one per button column,
// read from row Y; fails the test if a pixel is no strip pixel of row Y.
std::vector<int> SourceColumns(const QImage& Face, int Y) {
    std::vector<int> Columns;
    for (int X = 0; X < Face.width(); ++X) {
        const QRgb Pixel = Face.pixel(X, Y);
        EXPECT_EQ(qBlue(Pixel), 0) << "column " << X;
        EXPECT_EQ(qGreen(Pixel), Y) << "column " << X;
        Columns.push_back(qRed(Pixel));
    }
    return Columns;
}

std::vector<int> Range(int First, int Last) {
    std::vector<int> Values;
    for (int V = First; V <= Last; ++V)
        Values.push_back(V);
    return Values;
}

class BitmapButton : public TButtonHost {
protected:
    TBitmapButton* MakeButton(const QString& Caption = QString()) {
        auto* Button = new TBitmapButton(Host.get());
        Button->setGeometry(10, 10, 75, 25);
        Button->setText(Caption);
        Button->SetColor(ColorFromQColor(QColor(Colors.Face)));
        Button->show();
        return Button;
    }

    enum TLook { Normal, Pressed, Disabled };

    QImage RenderLook(TBitmapButton& Button, TLook Look) {
        Button.setDown(Look == Pressed);
        Button.setEnabled(Look != Disabled);
        const QImage Image = Render(Button);
        Button.setDown(false);
        Button.setEnabled(true);
        return Image;
    }
};

} // namespace

TEST_F(BitmapButton, StripTableGivesEachFacesSourceColumns) {
    struct TCase {
        int StripWidth, NumFaces;
        TLook Look;
        int First, Last; // source columns of the face
    };
    const TCase Cases[] = {
        {150, 3, Normal, 0, 49}, {150, 3, Pressed, 50, 99}, {150, 3, Disabled, 100, 149},
        {100, 3, Normal, 0, 32}, {100, 3, Pressed, 33, 65}, {100, 3, Disabled, 66, 99},
        {51, 2, Normal, 0, 24},  {51, 2, Pressed, 25, 50},  {51, 2, Disabled, 0, 24},
        {30, 1, Normal, 0, 29},  {30, 1, Pressed, 0, 29},   {30, 1, Disabled, 0, 29},
    };
    for (const TCase& Case : Cases) {
        TBitmapButton* Button = MakeButton();
        Button->SetFaces(CodedStrip(Case.StripWidth, 40));
        Button->SetNumFaces(Case.NumFaces);
        TOwnerDrawState State;
        if (Case.Look == Pressed)
            State |= TOwnerDrawFlag::Pressed;
        if (Case.Look == Disabled)
            State |= TOwnerDrawFlag::Disabled;
        EXPECT_EQ(Button->FaceSource(State), QRect(Case.First, 0, Case.Last - Case.First + 1, 40))
            << Case.StripWidth << "/" << Case.NumFaces << " look " << Case.Look;
        delete Button;
    }
}

TEST_F(BitmapButton, ShapedButtonCopiesFacesWithoutBlending) {
    struct TCase {
        int StripWidth, NumFaces;
        TLook Look;
        std::vector<int> Columns; // strip column behind each button column
    };
    // Faces as wide as the button are copied 1:1; a wider face loses whole columns.
    const TCase Cases[] = {
        {150, 3, Normal, Range(0, 49)},      {150, 3, Pressed, Range(50, 99)},
        {150, 3, Disabled, Range(100, 149)}, {100, 3, Normal, Range(0, 32)},
        {100, 3, Pressed, Range(33, 65)},    {51, 2, Normal, Range(0, 24)},
        {51, 2, Disabled, Range(0, 24)},     {30, 1, Normal, Range(0, 29)},
        {30, 1, Pressed, Range(0, 29)},      {30, 1, Disabled, Range(0, 29)},
    };
    for (const TCase& Case : Cases) {
        TBitmapButton* Button = MakeButton();
        Button->SetFaces(CodedStrip(Case.StripWidth, 40));
        Button->SetNumFaces(Case.NumFaces);
        Button->SetAutoShape(true);
        const QImage Face = RenderLook(*Button, Case.Look);
        for (const int Row : {0, 17, 39})
            EXPECT_EQ(SourceColumns(Face, Row), Case.Columns)
                << Case.StripWidth << "/" << Case.NumFaces << " look " << Case.Look;
        delete Button;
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
    for (const TCase Case :
         {TCase{100, 3, Disabled, 66, 99, 33}, TCase{51, 2, Pressed, 25, 50, 25}}) {
        TBitmapButton* Button = MakeButton();
        Button->SetFaces(CodedStrip(Case.StripWidth, 40));
        Button->SetNumFaces(Case.NumFaces);
        Button->SetAutoShape(true);
        const std::vector<int> Columns = SourceColumns(RenderLook(*Button, Case.Look), 5);
        ASSERT_EQ(static_cast<int>(Columns.size()), Case.Width);
        for (std::size_t I = 0; I < Columns.size(); ++I) {
            EXPECT_GE(Columns[I], Case.First);
            EXPECT_LE(Columns[I], Case.Last);
            if (I > 0) {
                const int Step = Columns[I] - Columns[I - 1];
                EXPECT_TRUE(Step == 1 || Step == 2) << "at most one column dropped: " << Step;
            }
        }
        delete Button;
    }
}

TEST_F(BitmapButton, UnshapedFaceIsStretchedToTheButton) {
    TBitmapButton* Button = MakeButton();
    Button->SetFaces(CodedStrip(150, 40));
    Button->SetNumFaces(3);
    Button->setGeometry(10, 10, 100, 20);
    const QImage Face = RenderLook(*Button, Pressed);
    ASSERT_EQ(Face.size(), QSize(100, 20));
    for (int X = 0; X < 100; ++X) {
        const QRgb Pixel = Face.pixel(X, 0);
        EXPECT_EQ(qRed(Pixel), 50 + X / 2) << "each column repeated twice";
        EXPECT_EQ(qBlue(Pixel), 0);
    }
    EXPECT_TRUE(Button->mask().isEmpty()) << "rectangular without AutoShape";
}

TEST_F(BitmapButton, ShapedSizeIsLockedToOneFace) {
    TBitmapButton* Button = MakeButton();
    Button->SetFaces(CodedStrip(150, 40));
    Button->SetNumFaces(3);
    Button->SetAutoShape(true);
    EXPECT_EQ(Button->size(), QSize(50, 40));
    Button->resize(200, 100);
    EXPECT_EQ(Button->size(), QSize(50, 40));
    Button->SetBounds(5, 6, 200, 100);
    EXPECT_EQ(Button->geometry(), QRect(5, 6, 50, 40));
    Button->SetNumFaces(2);
    EXPECT_EQ(Button->geometry(), QRect(5, 6, 75, 40));

    Button->SetAutoShape(false);
    Button->SetBounds(5, 6, 200, 100);
    EXPECT_EQ(Button->size(), QSize(200, 100));
    EXPECT_TRUE(Button->mask().isEmpty());
}

TEST_F(BitmapButton, ShapeFollowsTheNormalFacesOpaquePixels) {
    // Two 10 x 6 faces; the normal face is fuchsia but for a 4 x 2 block and a
    // near-fuchsia pixel (250, 0, 250), d^2 = 50 from fuchsia.
    QImage Strip(20, 6, QImage::Format_RGB32);
    Strip.fill(qRgb(255, 0, 255));
    for (int Y = 2; Y < 4; ++Y)
        for (int X = 3; X < 7; ++X)
            Strip.setPixel(X, Y, qRgb(0, 0, 0));
    Strip.setPixel(0, 0, qRgb(250, 0, 250));
    TBitmapButton* Button = MakeButton();
    Button->SetFaces(Strip);
    Button->SetAutoShape(true);
    const QRegion Block(3, 2, 4, 2);
    EXPECT_TRUE(SameRegion(Button->mask(), Block + QRegion(0, 0, 1, 1)));

    struct TCase {
        std::int16_t Tolerance;
        bool NearPixelOpaque;
    };
    // Only the low 8 bits count: 256 acts as 0 and -1 as 255.
    for (const TCase Case : {TCase{8, false}, TCase{7, true}, TCase{256, true}, TCase{-1, false}}) {
        Button->SetTransTolerance(Case.Tolerance);
        EXPECT_TRUE(
            SameRegion(Button->mask(), Case.NearPixelOpaque ? Block + QRegion(0, 0, 1, 1) : Block))
            << Case.Tolerance;
    }
    Button->SetTransColor(clBlack);
    Button->SetTransTolerance(0);
    EXPECT_TRUE(SameRegion(Button->mask(), QRegion(0, 0, 10, 6) - Block));
}

TEST_F(BitmapButton, ShapingFailuresKeepTheNewValueAndTheOldMask) {
    QImage AllFuchsia(20, 6, QImage::Format_RGB32);
    AllFuchsia.fill(qRgb(255, 0, 255));
    QImage Strip = AllFuchsia;
    Strip.setPixel(1, 1, qRgb(0, 0, 0));

    TBitmapButton* Button = MakeButton();
    Button->SetFaces(Strip);
    Button->SetAutoShape(true);
    const QRegion Shape = Button->mask();
    ASSERT_TRUE(SameRegion(Shape, QRegion(1, 1, 1, 1)));

    try {
        Button->SetFaces(AllFuchsia);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphicOperation& Error) {
        EXPECT_STREQ(Error.what(), "Failed to create region.");
    }
    EXPECT_EQ(Button->GetFaces(), AllFuchsia);
    EXPECT_EQ(Button->mask(), Shape);

    // A strip narrower than its number of faces has faces 0 pixels wide.
    Button->SetFaces(Strip);
    try {
        Button->SetNumFaces(21);
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphicOperation& Error) {
        EXPECT_STREQ(Error.what(), "Failed to create DIB section.");
    }
    EXPECT_EQ(Button->GetNumFaces(), 21);
    EXPECT_EQ(Button->mask(), Shape);
}

TEST_F(BitmapButton, NumFacesBelowOneIsRefused) {
    TBitmapButton* Button = MakeButton();
    Button->SetFaces(CodedStrip(150, 40));
    Button->SetNumFaces(3);
    Button->SetAutoShape(true);
    for (const int Value : {0, -1}) {
        Button->SetNumFaces(Value);
        EXPECT_EQ(Button->GetNumFaces(), 3);
        EXPECT_EQ(Button->size(), QSize(50, 40));
    }
}

TEST_F(BitmapButton, WithoutFacesItIsAColourButton) {
    auto* Plain = new TColorButton(Host.get());
    Plain->setGeometry(10, 10, 75, 25);
    Plain->setText(QStringLiteral("OK"));
    Plain->SetColor(ColorFromQColor(QColor(Colors.Face)));
    TBitmapButton* Button = MakeButton(QStringLiteral("OK"));
    Button->SetAutoShape(true);
    EXPECT_FALSE(Button->GetAutoShape());
    EXPECT_TRUE(SameImage(Render(*Button), Render(*Plain)));
    Button->setDown(true);
    Plain->setDown(true);
    EXPECT_TRUE(SameImage(Render(*Button), Render(*Plain)));

    // Emptying the faces of a shaped button makes it plain again.
    Button->SetFaces(CodedStrip(150, 40));
    Button->SetAutoShape(true);
    Button->SetFaces(QImage());
    EXPECT_FALSE(Button->GetAutoShape());
    EXPECT_TRUE(Button->mask().isEmpty());
}

TEST_F(BitmapButton, FocusRectangleWithoutDarkRingUnlessSuppressed) {
    QImage Strip(150, 25, QImage::Format_RGB32);
    Strip.fill(qRgb(90, 160, 90));
    TBitmapButton* Button = MakeButton(QStringLiteral("OK"));
    Button->SetFaces(Strip);
    Button->SetNumFaces(2);
    Focus(*Button);

    const QImage Shown = Render(*Button);
    EXPECT_EQ(Shown.pixel(0, 0) & 0xFFFFFF, qRgb(90, 160, 90) & 0xFFFFFF) << "no dark ring";
    EXPECT_EQ(Shown.pixel(4, 4) & 0xFFFFFF, ~qRgb(90, 160, 90) & 0xFFFFFF) << "focus dot";
    EXPECT_EQ(Shown.pixel(5, 4) & 0xFFFFFF, qRgb(90, 160, 90) & 0xFFFFFF);

    Button->SetNoFocusRect(true);
    const QImage Hidden = Render(*Button);
    EXPECT_EQ(Hidden.pixel(4, 4) & 0xFFFFFF, qRgb(90, 160, 90) & 0xFFFFFF);
    // Only the dots differ: caption and face are the same.
    QImage Undotted = Shown;
    for (int Y = 4; Y <= 20; ++Y)
        for (int X = 4; X <= 70; ++X)
            if ((X == 4 || X == 70 || Y == 4 || Y == 20) && (X + Y) % 2 == 0)
                Undotted.setPixel(X, Y, Undotted.pixel(X, Y) ^ 0xFFFFFF);
    EXPECT_TRUE(SameImage(Hidden, Undotted));
}

TEST_F(BitmapButton, OwnFacesOrEmptyFacesDoNotRepaint) {
    TBitmapButton* Button = MakeButton(QStringLiteral("OK"));
    ShowAndActivate();
    TPaintCounter Counter;
    Button->installEventFilter(&Counter);
    QApplication::processEvents();

    Counter.Paints = 0;
    Button->SetFaces(QImage());
    QApplication::processEvents();
    EXPECT_EQ(Counter.Paints, 0) << "empty faces while AutoShape is off";

    Button->SetFaces(CodedStrip(150, 40));
    QApplication::processEvents();
    Counter.Paints = 0;
    Button->SetFaces(Button->GetFaces());
    Button->SetNumFaces(2);
    Button->SetNoFocusRect(false);
    Button->SetTransColor(clFuchsia);
    Button->SetTransTolerance(0);
    QApplication::processEvents();
    EXPECT_EQ(Counter.Paints, 0) << "values set to themselves";

    Button->SetNumFaces(3);
    QApplication::processEvents();
    EXPECT_GT(Counter.Paints, 0);
}

TEST(BitmapButtonWithoutParent, RepaintsItself) {
    TBitmapButton Button;
    Button.SetFaces(CodedStrip(150, 40));
    Button.SetAutoShape(true);
    Button.SetNoFocusRect(true);
    EXPECT_EQ(Button.size(), QSize(75, 40));
}

TEST_F(BitmapButton, TransparentPixelsOfAFacePictureShowTheirOwnColour) {
    // A picture with an alpha channel is drawn as its colours alone: nothing
    // behind the button shows through.
    QImage Strip(30, 20, QImage::Format_ARGB32);
    Strip.fill(qRgba(0, 0, 255, 0));
    TBitmapButton* Button = MakeButton();
    Button->SetFaces(Strip);
    Button->SetNumFaces(1);
    Button->SetAutoShape(true);
    const QImage Face = RenderLook(*Button, Normal);
    EXPECT_EQ(Face.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);
    delete Button;
}
