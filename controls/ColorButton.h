// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ImageList.h"
#include "TColor.h"

#include <QFlags>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

// The owner-draw flags a paint hands to each drawing step.
enum class TOwnerDrawFlag {
    Pressed = 0x0001,  // the button is held down
    Disabled = 0x0004, // the button is disabled
    Focused = 0x0010,  // the button has the keyboard focus
};
using TOwnerDrawState = QFlags<TOwnerDrawFlag>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TOwnerDrawState)

// A push button that draws itself: a flat face in Color with a one-pixel bevel in
// ColorHi and ColorLo, an optional glyph from an image list, and its caption.
// Everything else (click, default button, focus, keyboard) is QPushButton's.
class TColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit TColorButton(QWidget* parent = nullptr);
    ~TColorButton() override;

    TColor GetColor() const { return FaceColor; }
    TColor GetColorLo() const { return ColorLo; }
    TColor GetColorHi() const { return ColorHi; }
    int GetGlyphIndex() const { return GlyphIndex; }
    TImageList* GetGlyphs() const { return Glyphs; }
    bool GetDefaultStyle() const { return DefaultStyle; }

    // Each setter ignores its current value; any other value is stored and the
    // button repainted.
    void SetColor(TColor value);
    void SetColorLo(TColor value);
    void SetColorHi(TColor value);
    void SetGlyphIndex(int value);
    // The list is not owned. The button holds a guarded pointer, so a list
    // destroyed first simply leaves the button without glyphs.
    void SetGlyphs(TImageList* value);

    // The painter bound to the button while a paint runs, idle otherwise.
    QPainter& GetCanvas() { return ButtonCanvas; }

protected:
    virtual void DoDrawButtonFace(const TOwnerDrawState& state);
    virtual void DoDrawButtonText(const TOwnerDrawState& state);
    virtual void DoDrawButtonGlyph(const TOwnerDrawState& state);

    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The colours as they are drawn now, system colours looked up in the palette.
    QColor FaceQColor() const { return ResolveColor(FaceColor, palette()); }
    QColor LoQColor() const { return ResolveColor(ColorLo, palette()); }
    QColor HiQColor() const { return ResolveColor(ColorHi, palette()); }
    QColor FrameQColor() const { return ResolveColor(clWindowFrame, palette()); }
    bool HasGlyph() const { return Glyphs && GlyphIndex >= 0; }

    // Requests a repaint of the whole button; the face covers every pixel, so
    // nothing is erased first.
    void Repaint() { update(); }

    TColor ColorLo = clBtnShadow;
    TColor ColorHi = clBtnHighlight;
    QPainter ButtonCanvas;
    // True while the button looks like its window's default button: Qt's
    // default state (in a dialog an auto-default button takes it with the
    // focus) or the focus itself. Qt repaints the button whenever either
    // changes, so each paint takes it afresh.
    bool DefaultStyle = false;
    int GlyphIndex = 0;
    QPointer<TImageList> Glyphs;

private:
    bool WantsDefaultStyle() const;

    // The face colour; a system colour follows the palette, which Qt hands down
    // from the parent.
    TColor FaceColor = clWindow;
};
