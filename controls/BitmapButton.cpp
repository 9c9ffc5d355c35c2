#include "BitmapButton.h"

#include "FaceRegion.h"

namespace {

// Source rectangles in (L, T, R, B) form: columns L to R-1, rows T to B-1.
QRect FromEdges(int L, int T, int R, int B) {
    return QRect(L, T, R - L, B - T);
}

} // namespace

TBitmapButton::TBitmapButton(QWidget* Parent) : TColorButton(Parent) {}

TBitmapButton::~TBitmapButton() = default;

void TBitmapButton::SetFaces(const QImage& Value) {
    if (&Value == &Faces)
        return;
    // Faces are opaque pictures: transparency comes from TransColor only, so a
    // picture's alpha is dropped rather than blended onto whatever was there.
    Faces = Value.hasAlphaChannel() ? Value.convertToFormat(QImage::Format_RGB32) : Value;
    if (Faces.isNull()) {
        SetAutoShape(false);
        return;
    }
    ReshapeAndRedraw();
}

void TBitmapButton::SetNumFaces(int Value) {
    if (Value == NumFaces || Value < 1)
        return;
    NumFaces = Value;
    ReshapeAndRedraw();
}

void TBitmapButton::SetNoFocusRect(bool Value) {
    if (Value == NoFocusRect)
        return;
    NoFocusRect = Value;
    DoRedrawButton();
}

void TBitmapButton::SetAutoShape(bool Value) {
    if (Value == AutoShape)
        return;
    AutoShape = Faces.isNull() ? false : Value;
    ReshapeAndRedraw();
}

void TBitmapButton::SetTransColor(TColor Value) {
    if (Value == TransColor)
        return;
    TransColor = Value;
    ReshapeAndRedraw();
}

void TBitmapButton::SetTransTolerance(std::int16_t Value) {
    if (Value == TransTolerance)
        return;
    TransTolerance = Value;
    ReshapeAndRedraw();
}

void TBitmapButton::ReshapeAndRedraw() {
    // A shaping error leaves the new value stored and skips the repaint.
    DoShapeButton();
    DoRedrawButton();
}

void TBitmapButton::SetBounds(int Left, int Top, int Width, int Height) {
    if (AutoShape && !Faces.isNull()) {
        const QSize Face = FaceSize();
        LockSize(Face);
        Width = Face.width();
        Height = Face.height();
    }
    setGeometry(Left, Top, Width, Height);
}

void TBitmapButton::LockSize(const QSize& Size) {
    setMinimumSize(Size);
    setMaximumSize(Size);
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

QRect TBitmapButton::FaceSource(const TOwnerDrawState& State) const {
    const int FW = Faces.width();
    const int FH = Faces.height();
    enum { Normal, Pressed, Disabled } Face = Normal;
    if (!isEnabled() || State.testFlag(TOwnerDrawFlag::Disabled))
        Face = Disabled;
    else if (State.testFlag(TOwnerDrawFlag::Pressed))
        Face = Pressed;

    switch (NumFaces) {
    case 1:
        return FromEdges(0, 0, FW, FH);
    case 2:
        return Face == Pressed ? FromEdges(FW / 2, 0, FW, FH) : FromEdges(0, 0, FW / 2, FH);
    case 3:
        if (Face == Pressed)
            return FromEdges(FW / 3, 0, 2 * FW / 3, FH);
        if (Face == Disabled)
            return FromEdges(2 * FW / 3, 0, FW, FH);
        return FromEdges(0, 0, FW / 3, FH);
    default:
        // Strips of more faces than the drawing knows show their first face
        // when normal and nothing when pressed or disabled.
        return Face == Normal ? FromEdges(0, 0, FW / NumFaces, FH) : QRect();
    }
}

void TBitmapButton::DoDrawButtonFace(const TOwnerDrawState& State) {
    if (Faces.isNull()) {
        TColorButton::DoDrawButtonFace(State);
        return;
    }
    QPainter& Canvas = GetCanvas();
    const QRect Target = rect();
    const QRect Source = FaceSource(State);
    if (Source.isEmpty()) {
        // No face to copy: a flat face in Color, so no stale pixels show.
        Canvas.fillRect(Target, FaceQColor());
        return;
    }
    // Scaled by dropping or repeating whole rows and columns, never blended.
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Canvas.drawImage(Target, Faces, Source);
    Canvas.restore();
}

void TBitmapButton::DoDrawButtonText(const TOwnerDrawState& State) {
    TOwnerDrawState TextState = State;
    if (NoFocusRect)
        TextState.setFlag(TOwnerDrawFlag::Focused, false);
    TColorButton::DoDrawButtonText(TextState);
}

std::unique_ptr<TDibSection> TBitmapButton::DoCreateDIBSection() {
    const QSize Face = FaceSize();
    if (Face.isEmpty())
        return nullptr;
    return std::make_unique<TDibSection>(TDibSection::FromImage(Faces, QRect(QPoint(0, 0), Face)));
}

void TBitmapButton::DoShapeButton() {
    if (!AutoShape || Faces.isNull()) {
        clearMask();
        UnlockSize();
        return;
    }
    const QSize Face = FaceSize();
    SetBounds(x(), y(), Face.width(), Face.height());

    std::optional<QRegion> Region;
    {
        const std::unique_ptr<TDibSection> Dib = DoCreateDIBSection();
        if (!Dib)
            throw EInvalidGraphicOperation("Failed to create DIB section.");
        const QColor Trans = ResolveColor(TransColor, palette());
        const auto TransRgb = static_cast<std::uint32_t>(ColorFromQColor(Trans));
        Region =
            BuildFaceRegion(Dib->Describe(), TransRgb, static_cast<std::uint8_t>(TransTolerance));
        if (!Region)
            throw EInvalidGraphicOperation("Failed to create region.");
    }
    setMask(*Region);
    if (mask() != *Region)
        throw EInvalidGraphicOperation("Failed to set window region.");
}

void TBitmapButton::DoRedrawButton() {
    // The parent paints the area behind a shaped face, so it repaints the
    // button's rectangle; a button without a parent repaints itself.
    if (QWidget* Parent = parentWidget())
        Parent->update(geometry());
    else
        update();
}
