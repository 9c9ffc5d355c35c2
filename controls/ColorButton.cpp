// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorButton.h"

#include <QMouseEvent>

namespace {

// Rectangles below are given by their edges: columns left to right-1, rows top
// to bottom-1.
void FillRect(QPainter& canvas, int left, int top, int right, int bottom, const QColor& color) {
    if (right > left && bottom > top)
        canvas.fillRect(QRect(left, top, right - left, bottom - top), color);
}

// Columns left and right-1 and rows top and bottom-1 in the pen colour, the
// inside in the brush colour.
void DrawRectangle(QPainter& canvas, int left, int top, int right, int bottom, const QColor& pen,
                   const QColor& brush) {
    FillRect(canvas, left, top, right, bottom, pen);
    FillRect(canvas, left + 1, top + 1, right - 1, bottom - 1, brush);
}

// A dotted outline made by inverting every other pixel of the rectangle's
// border, so that drawing it twice restores the surface.
void DrawFocusRect(QPainter& canvas, int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top)
        return;
    canvas.save();
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto invert = [&canvas](int x, int y) {
        if ((x + y) % 2 == 0)
            canvas.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    for (int x = left; x < right; ++x) {
        invert(x, top);
        if (bottom - 1 != top)
            invert(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        invert(left, y);
        if (right - 1 != left)
            invert(right - 1, y);
    }
    canvas.restore();
}

// Paints color on every surface pixel under a set bit of mask placed at (x, y).
void PaintThroughMask(QPainter& canvas, const QBitmap& mask, int x, int y, const QColor& color) {
    canvas.save();
    canvas.setPen(color);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.drawPixmap(x, y, mask);
    canvas.restore();
}

constexpr int TextFlags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;

} // namespace

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
    resize(75, 25);
    // The face covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TColorButton::~TColorButton() = default;

void TColorButton::SetColor(TColor value) {
    if (value == FaceColor)
        return;
    FaceColor = value;
    Repaint();
}

void TColorButton::SetColorLo(TColor value) {
    if (value == ColorLo)
        return;
    ColorLo = value;
    Repaint();
}

void TColorButton::SetColorHi(TColor value) {
    if (value == ColorHi)
        return;
    ColorHi = value;
    Repaint();
}

void TColorButton::SetGlyphIndex(int value) {
    if (value == GlyphIndex)
        return;
    GlyphIndex = value;
    Repaint();
}

void TColorButton::SetGlyphs(TImageList* value) {
    if (value == Glyphs)
        return;
    Glyphs = value;
    Repaint();
}

bool TColorButton::WantsDefaultStyle() const {
    return isDefault() || hasFocus();
}

void TColorButton::paintEvent(QPaintEvent*) {
    DefaultStyle = WantsDefaultStyle();

    TOwnerDrawState state;
    if (isDown())
        state |= TOwnerDrawFlag::Pressed;
    if (!isEnabled())
        state |= TOwnerDrawFlag::Disabled;
    if (hasFocus())
        state |= TOwnerDrawFlag::Focused;

    // The canvas is bound only while the steps run, also when one of them throws.
    if (!ButtonCanvas.begin(this))
        return;
    struct Unbind {
        QPainter& Canvas;
        ~Unbind() { Canvas.end(); }
    } guard{ButtonCanvas};
    DoDrawButtonFace(state);
    DoDrawButtonGlyph(state);
    DoDrawButtonText(state);
}

void TColorButton::DoDrawButtonFace(const TOwnerDrawState& state) {
    QPainter& canvas = ButtonCanvas;
    const QColor face = FaceQColor();
    const QColor frame = FrameQColor();
    const QColor lo = LoQColor();
    int left = 0, top = 0, right = width(), bottom = height();

    if (DefaultStyle || state.testFlag(TOwnerDrawFlag::Focused)) {
        DrawRectangle(canvas, left, top, right, bottom, frame, face);
        ++left, ++top, --right, --bottom;
    }
    if (state.testFlag(TOwnerDrawFlag::Pressed)) {
        DrawRectangle(canvas, left, top, right, bottom, lo, face);
        return;
    }

    // Raised bevel: lit top and left edges, dark right and bottom edges.
    FillRect(canvas, left, top, right, bottom, face);
    const QColor hi = HiQColor();
    FillRect(canvas, left, top, left + 1, bottom - 1, hi);
    FillRect(canvas, left, top, right - 1, top + 1, hi);
    FillRect(canvas, right - 1, top, right, bottom, frame);
    FillRect(canvas, left, bottom - 1, right, bottom, frame);
    ++left, ++top, --right, --bottom;

    // The inner shadow's bottom row always starts at column 1, also inside the
    // dark ring of a default button, where it covers the lit edge's last pixel.
    FillRect(canvas, 1, bottom - 1, right, bottom, lo);
    FillRect(canvas, right - 1, top, right, bottom, lo);
}

void TColorButton::DoDrawButtonGlyph(const TOwnerDrawState& state) {
    if (!HasGlyph())
        return;
    QPainter& canvas = ButtonCanvas;
    canvas.setFont(font());
    const int textWidth = canvas.fontMetrics().horizontalAdvance(text()) + 2;
    // The glyph starts a centred block of glyph, 2 pixels and caption.
    int glyphX = (width() - textWidth - Glyphs->Width()) / 2;
    int glyphY = (height() - Glyphs->Height() + 2) / 2;
    if (state.testFlag(TOwnerDrawFlag::Pressed))
        ++glyphX, ++glyphY;

    if (!isEnabled() || state.testFlag(TOwnerDrawFlag::Disabled)) {
        const QBitmap glyphMask = Glyphs->Mask(GlyphIndex);
        PaintThroughMask(canvas, glyphMask, glyphX + 1, glyphY + 1, HiQColor());
        PaintThroughMask(canvas, glyphMask, glyphX, glyphY, LoQColor());
    } else {
        Glyphs->Draw(canvas, glyphX, glyphY, GlyphIndex);
    }
}

void TColorButton::DoDrawButtonText(const TOwnerDrawState& state) {
    const QString caption = text();
    if (caption.isEmpty())
        return;
    QPainter& canvas = ButtonCanvas;
    canvas.setFont(font());
    canvas.setBackgroundMode(Qt::TransparentMode);

    QRect area(0, 0, width(), height());
    if (HasGlyph())
        area.setLeft(area.left() + Glyphs->Width() + 6);
    if (state.testFlag(TOwnerDrawFlag::Pressed))
        area.translate(1, 1);

    const auto drawCaption = [&](const QRect& box, const QColor& color) {
        canvas.save();
        canvas.setClipRect(box);
        canvas.setPen(color);
        canvas.drawText(box, TextFlags, caption);
        canvas.restore();
    };
    QColor textColor = palette().color(foregroundRole());
    if (!isEnabled() || state.testFlag(TOwnerDrawFlag::Disabled)) {
        drawCaption(area.translated(1, 1), HiQColor());
        textColor = LoQColor();
    }
    drawCaption(area, textColor);

    // The focus rectangle stays put when the button is pressed.
    if (state.testFlag(TOwnerDrawFlag::Focused))
        DrawFocusRect(canvas, 4, 4, width() - 4, height() - 4);
}

void TColorButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click is a second press, so two quick clicks give two clicks.
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    mousePressEvent(&press);
    event->setAccepted(press.isAccepted());
}

void TColorButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}
