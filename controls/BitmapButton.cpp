// SPDX-License-Identifier: GPL-3.0-or-later
#include "BitmapButton.h"

#include "FaceRegion.h"

namespace {

// Source rectangles by their edges: columns left to right-1, rows top to
// bottom-1.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

TBitmapButton::TBitmapButton(QWidget* parent) : TColorButton(parent) {}

TBitmapButton::~TBitmapButton() = default;

void TBitmapButton::SetFaces(const QImage& value) {
    if (&value == &Faces)
        return;
    // Faces are opaque pictures: transparency comes from TransColor only, so a
    // picture's alpha is dropped rather than blended onto whatever was there.
    Faces = value.hasAlphaChannel() ? value.convertToFormat(QImage::Format_RGB32) : value;
    if (Faces.isNull()) {
        SetAutoShape(false);
        return;
    }
    ReshapeAndRedraw();
}

void TBitmapButton::SetNumFaces(int value) {
    if (value == NumFaces || value < 1)
        return;
    NumFaces = value;
    ReshapeAndRedraw();
}

void TBitmapButton::SetNoFocusRect(bool value) {
    if (value == NoFocusRect)
        return;
    NoFocusRect = value;
    DoRedrawButton();
}

void TBitmapButton::SetAutoShape(bool value) {
    if (value == AutoShape)
        return;
    AutoShape = Faces.isNull() ? false : value;
    ReshapeAndRedraw();
}

void TBitmapButton::SetTransColor(TColor value) {
    if (value == TransColor)
        return;
    TransColor = value;
    ReshapeAndRedraw();
}

void TBitmapButton::SetTransTolerance(std::int16_t value) {
    if (value == TransTolerance)
        return;
    TransTolerance = value;
    ReshapeAndRedraw();
}

void TBitmapButton::ReshapeAndRedraw() {
    // A shaping error leaves the new value stored and skips the repaint.
    DoShapeButton();
    DoRedrawButton();
}

void TBitmapButton::SetBounds(int left, int top, int newWidth, int newHeight) {
    if (AutoShape && !Faces.isNull()) {
        const QSize face = FaceSize();
        LockSize(face);
        newWidth = face.width();
        newHeight = face.height();
    }
    setGeometry(left, top, newWidth, newHeight);
}

void TBitmapButton::LockSize(const QSize& lockedSize) {
    setMinimumSize(lockedSize);
    setMaximumSize(lockedSize);
    SizeLocked = true;
}

void TBitmapButton::UnlockSize() {
    if (!SizeLocked)
        return;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SizeLocked = false;
}

QSize TBitmapButton::FaceSize() const {
    return QSize(Faces.width() / NumFaces, Faces.height());
}

QRect TBitmapButton::FaceSource(const TOwnerDrawState& state) const {
    const int stripWidth = Faces.width();
    const int stripHeight = Faces.height();
    enum { Normal, Pressed, Disabled } face = Normal;
    if (!isEnabled() || state.testFlag(TOwnerDrawFlag::Disabled))
        face = Disabled;
    else if (state.testFlag(TOwnerDrawFlag::Pressed))
        face = Pressed;

    switch (NumFaces) {
    case 1:
        return FromEdges(0, 0, stripWidth, stripHeight);
    case 2:
        return face == Pressed ? FromEdges(stripWidth / 2, 0, stripWidth, stripHeight)
                               : FromEdges(0, 0, stripWidth / 2, stripHeight);
    case 3:
        if (face == Pressed)
            return FromEdges(stripWidth / 3, 0, 2 * stripWidth / 3, stripHeight);
        if (face == Disabled)
            return FromEdges(2 * stripWidth / 3, 0, stripWidth, stripHeight);
        return FromEdges(0, 0, stripWidth / 3, stripHeight);
    default:
        // Strips of more faces than the drawing knows show their first face
        // when normal and nothing when pressed or disabled.
        return face == Normal ? FromEdges(0, 0, stripWidth / NumFaces, stripHeight) : QRect();
    }
}

void TBitmapButton::DoDrawButtonFace(const TOwnerDrawState& state) {
    if (Faces.isNull()) {
        TColorButton::DoDrawButtonFace(state);
        return;
    }
    QPainter& canvas = GetCanvas();
    const QRect target = rect();
    const QRect source = FaceSource(state);
    if (source.isEmpty()) {
        // No face to copy: a flat face in Color, so no stale pixels show.
        canvas.fillRect(target, FaceQColor());
        return;
    }
    // Scaled by dropping or repeating whole rows and columns, never blended.
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.drawImage(target, Faces, source);
    canvas.restore();
}

void TBitmapButton::DoDrawButtonText(const TOwnerDrawState& state) {
    TOwnerDrawState textState = state;
    if (NoFocusRect)
        textState.setFlag(TOwnerDrawFlag::Focused, false);
    TColorButton::DoDrawButtonText(textState);
}

std::unique_ptr<TDibSection> TBitmapButton::DoCreateDIBSection() {
    const QSize face = FaceSize();
    if (face.isEmpty())
        return nullptr;
    return std::make_unique<TDibSection>(TDibSection::FromImage(Faces, QRect(QPoint(0, 0), face)));
}

void TBitmapButton::DoShapeButton() {
    if (!AutoShape || Faces.isNull()) {
        clearMask();
        UnlockSize();
        return;
    }
    const QSize face = FaceSize();
    SetBounds(x(), y(), face.width(), face.height());

    std::optional<QRegion> region;
    {
        const std::unique_ptr<TDibSection> dib = DoCreateDIBSection();
        if (!dib)
            throw EInvalidGraphicOperation("Failed to create DIB section.");
        const QColor trans = ResolveColor(TransColor, palette());
        const auto transRgb = static_cast<std::uint32_t>(ColorFromQColor(trans));
        region =
            BuildFaceRegion(dib->Describe(), transRgb, static_cast<std::uint8_t>(TransTolerance));
        if (!region)
            throw EInvalidGraphicOperation("Failed to create region.");
    }
    setMask(*region);
    if (mask() != *region)
        throw EInvalidGraphicOperation("Failed to set window region.");
}

void TBitmapButton::DoRedrawButton() {
    // The parent paints the area behind a shaped face, so it repaints the
    // button's rectangle; a button without a parent repaints itself.
    if (QWidget* host = parentWidget())
        host->update(geometry());
    else
        update();
}
