#include "ColorButton.h"

#include <QMouseEvent>

namespace {

// Rectangles below are (L, T, R, B): columns L to R-1, rows T to B-1.
void FillRect(QPainter& Canvas, int L, int T, int R, int B, const QColor& Color) {
    if (R > L && B > T)
        Canvas.fillRect(QRect(L, T, R - L, B - T), Color);
}

// Columns L and R-1 and rows T and B-1 in the pen colour, the inside in the brush colour.
void DrawRectangle(QPainter& Canvas, int L, int T, int R, int B, const QColor& Pen,
                   const QColor& Brush) {
    FillRect(Canvas, L, T, R, B, Pen);
    FillRect(Canvas, L + 1, T + 1, R - 1, B - 1, Brush);
}

// A dotted outline made by inverting every other pixel of the rectangle's
// border, so that drawing it twice restores the surface.
void DrawFocusRect(QPainter& Canvas, int L, int T, int R, int B) {
    if (R <= L || B <= T)
        return;
    Canvas.save();
    Canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto Invert = [&Canvas](int X, int Y) {
        if ((X + Y) % 2 == 0)
            Canvas.fillRect(QRect(X, Y, 1, 1), Qt::white);
    };
    for (int X = L; X < R; ++X) {
        Invert(X, T);
        if (B - 1 != T)
            Invert(X, B - 1);
    }
    for (int Y = T + 1; Y < B - 1; ++Y) {
        Invert(L, Y);
        if (R - 1 != L)
            Invert(R - 1, Y);
    }
    Canvas.restore();
}

// Paints Color on every surface pixel under a set bit of Mask placed at (X, Y).
void PaintThroughMask(QPainter& Canvas, const QBitmap& Mask, int X, int Y, const QColor& Color) {
    Canvas.save();
    Canvas.setPen(Color);
    Canvas.setBackgroundMode(Qt::TransparentMode);
    Canvas.drawPixmap(X, Y, Mask);
    Canvas.restore();
}

constexpr int TextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;

} // namespace

TColorButton::TColorButton(QWidget* Parent) : QPushButton(Parent) {
    resize(75, 25);
    // The face covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TColorButton::~TColorButton() = default;

void TColorButton::SetColor(TColor Value) {
    if (Value == FaceColor)
        return;
    FaceColor = Value;
    Repaint();
}

void TColorButton::SetColorLo(TColor Value) {
    if (Value == ColorLo)
        return;
    ColorLo = Value;
    Repaint();
}

void TColorButton::SetColorHi(TColor Value) {
    if (Value == ColorHi)
        return;
    ColorHi = Value;
    Repaint();
}

void TColorButton::SetGlyphIndex(int Value) {
    if (Value == GlyphIndex)
        return;
    GlyphIndex = Value;
    Repaint();
}

void TColorButton::SetGlyphs(TImageList* Value) {
    if (Value == Glyphs)
        return;
    Glyphs = Value;
    Repaint();
}

bool TColorButton::WantsDefaultStyle() const {
    return isDefault() || hasFocus();
}

void TColorButton::paintEvent(QPaintEvent*) {
    DefaultStyle = WantsDefaultStyle();

    TOwnerDrawState State;
    if (isDown())
        State |= TOwnerDrawFlag::Pressed;
    if (!isEnabled())
        State |= TOwnerDrawFlag::Disabled;
    if (hasFocus())
        State |= TOwnerDrawFlag::Focused;

    // The canvas is bound only while the steps run, also when one of them throws.
    if (!ButtonCanvas.begin(this))
        return;
    struct Unbind {
        QPainter& Canvas;
        ~Unbind() { Canvas.end(); }
    } Guard{ButtonCanvas};
    DoDrawButtonFace(State);
    DoDrawButtonGlyph(State);
    DoDrawButtonText(State);
}

void TColorButton::DoDrawButtonFace(const TOwnerDrawState& State) {
    QPainter& Canvas = ButtonCanvas;
    const QColor Face = FaceQColor();
    const QColor Frame = FrameQColor();
    const QColor Lo = LoQColor();
    int L = 0, T = 0, R = width(), B = height();

    if (DefaultStyle || State.testFlag(TOwnerDrawFlag::Focused)) {
        DrawRectangle(Canvas, L, T, R, B, Frame, Face);
        ++L, ++T, --R, --B;
    }
    if (State.testFlag(TOwnerDrawFlag::Pressed)) {
        DrawRectangle(Canvas, L, T, R, B, Lo, Face);
        return;
    }

    // Raised bevel: lit top and left edges, dark right and bottom edges.
    FillRect(Canvas, L, T, R, B, Face);
    const QColor Hi = HiQColor();
    FillRect(Canvas, L, T, L + 1, B - 1, Hi);
    FillRect(Canvas, L, T, R - 1, T + 1, Hi);
    FillRect(Canvas, R - 1, T, R, B, Frame);
    FillRect(Canvas, L, B - 1, R, B, Frame);
    ++L, ++T, --R, --B;

    // The inner shadow's bottom row always starts at column 1, also inside the
    // dark ring of a default button, where it covers the lit edge's last pixel.
    FillRect(Canvas, 1, B - 1, R, B, Lo);
    FillRect(Canvas, R - 1, T, R, B, Lo);
}

void TColorButton::DoDrawButtonGlyph(const TOwnerDrawState& State) {
    if (!HasGlyph())
        return;
    QPainter& Canvas = ButtonCanvas;
    Canvas.setFont(font());
    const int TextWidth = Canvas.fontMetrics().horizontalAdvance(text()) + 2;
    // The glyph starts a centred block of glyph, 2 pixels and caption.
    int X = (width() - TextWidth - Glyphs->Width()) / 2;
    int Y = (height() - Glyphs->Height() + 2) / 2;
    if (State.testFlag(TOwnerDrawFlag::Pressed))
        ++X, ++Y;

    if (!isEnabled() || State.testFlag(TOwnerDrawFlag::Disabled)) {
        const QBitmap Mask = Glyphs->Mask(GlyphIndex);
        PaintThroughMask(Canvas, Mask, X + 1, Y + 1, HiQColor());
        PaintThroughMask(Canvas, Mask, X, Y, LoQColor());
    } else {
        Glyphs->Draw(Canvas, X, Y, GlyphIndex);
    }
}

void TColorButton::DoDrawButtonText(const TOwnerDrawState& State) {
    const QString Caption = text();
    if (Caption.isEmpty())
        return;
    QPainter& Canvas = ButtonCanvas;
    Canvas.setFont(font());
    Canvas.setBackgroundMode(Qt::TransparentMode);

    QRect Area(0, 0, width(), height());
    if (HasGlyph())
        Area.setLeft(Area.left() + Glyphs->Width() + 6);
    if (State.testFlag(TOwnerDrawFlag::Pressed))
        Area.translate(1, 1);

    const auto DrawCaption = [&](const QRect& Box, const QColor& Color) {
        Canvas.save();
        Canvas.setClipRect(Box);
        Canvas.setPen(Color);
        Canvas.drawText(Box, TextFlags, Caption);
        Canvas.restore();
    };
    QColor TextColor = palette().color(foregroundRole());
    if (!isEnabled() || State.testFlag(TOwnerDrawFlag::Disabled)) {
        DrawCaption(Area.translated(1, 1), HiQColor());
        TextColor = LoQColor();
    }
    DrawCaption(Area, TextColor);

    // The focus rectangle stays put when the button is pressed.
    if (State.testFlag(TOwnerDrawFlag::Focused))
        DrawFocusRect(Canvas, 4, 4, width() - 4, height() - 4);
}

void TColorButton::mouseDoubleClickEvent(QMouseEvent* Event) {
    // A double-click is a second press, so two quick clicks give two clicks.
    QMouseEvent Press(QEvent::MouseButtonPress, Event->position(), Event->scenePosition(),
                      Event->globalPosition(), Event->button(), Event->buttons(),
                      Event->modifiers(), Event->pointingDevice());
    mousePressEvent(&Press);
    Event->setAccepted(Press.isAccepted());
}

void TColorButton::changeEvent(QEvent* Event) {
    QPushButton::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange || Event->type() == QEvent::FontChange)
        update();
}
