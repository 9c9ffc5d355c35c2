// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ColorButton.h"
#include "DibSection.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <stdexcept>

// Raised when the button cannot take the shape of its picture.
class EInvalidGraphicOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A colour button whose face is copied from a strip of one, two or three faces
// of equal width side by side: normal, pressed, disabled. With AutoShape on, the
// button takes the size of one face and only the pixels of the normal face that
// differ from TransColor belong to it (its mask); the parent shows through the
// rest. Caption, glyph and focus rectangle are still drawn over the face.
class TBitmapButton : public TColorButton {
    Q_OBJECT

public:
    explicit TBitmapButton(QWidget* parent = nullptr);
    ~TBitmapButton() override;

    // Changing the returned image directly neither re-shapes nor repaints.
    const QImage& GetFaces() const { return Faces; }
    int GetNumFaces() const { return NumFaces; }
    bool GetNoFocusRect() const { return NoFocusRect; }
    bool GetAutoShape() const { return AutoShape; }
    TColor GetTransColor() const { return TransColor; }
    std::int16_t GetTransTolerance() const { return TransTolerance; }

    // Copies the picture (the button never keeps the caller's image). An empty
    // picture returns the button to a plain colour button and turns AutoShape off.
    void SetFaces(const QImage& value);
    // Values below 1 are refused and the old value kept: the face width is the
    // strip's width divided by it.
    void SetNumFaces(int value);
    void SetNoFocusRect(bool value);
    // Stays false while Faces is empty.
    void SetAutoShape(bool value);
    void SetTransColor(TColor value);
    // Only the low 8 bits count, read as 0...255: 256 acts as 0, -1 as 255.
    void SetTransTolerance(std::int16_t value);

    // Moves and sizes the button; while shaped the size is that of one face
    // whatever is asked for. Shaping also fixes the widget's minimum and maximum
    // size to the face, so resize() and layouts keep it too.
    void SetBounds(int left, int top, int newWidth, int newHeight);

    // One face of the strip: its width divided by NumFaces, and its height.
    QSize FaceSize() const;
    // The strip's rectangle the face for state is copied from.
    QRect FaceSource(const TOwnerDrawState& state) const;

protected:
    // Applies or removes the mask. Throws EInvalidGraphicOperation when the face
    // cannot be copied, has no opaque pixel or the mask does not take.
    virtual void DoShapeButton();
    // A 1:1 24-bit copy of the normal face; null when the face is empty.
    virtual std::unique_ptr<TDibSection> DoCreateDIBSection();
    // Repaints the button's rectangle in its parent, children included, so the
    // parent's pixels around the shape are painted again. A button without a
    // parent repaints itself only.
    virtual void DoRedrawButton();

    void DoDrawButtonFace(const TOwnerDrawState& state) override;
    void DoDrawButtonText(const TOwnerDrawState& state) override;

    QImage Faces;
    int NumFaces = 2;
    bool NoFocusRect = false;
    bool AutoShape = false;
    TColor TransColor = clFuchsia;
    std::int16_t TransTolerance = 0;

private:
    void LockSize(const QSize& lockedSize);
    void UnlockSize();
    void ReshapeAndRedraw();

    bool SizeLocked = false;
};
