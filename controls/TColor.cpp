#include "TColor.h"

TColor ColorFromQColor(const QColor& Color) {
    return RgbColor(Color.red(), Color.green(), Color.blue());
}

QColor ResolveColor(TColor Color, const QPalette& Palette) {
    if (!IsSystemColor(Color)) {
        const auto Value = static_cast<std::uint32_t>(Color);
        return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF);
    }
    switch (Color) {
    case clBtnShadow:
        return Palette.color(QPalette::Dark);
    case clBtnHighlight:
        return Palette.color(QPalette::Light);
    case clWindowFrame:
        return Palette.color(QPalette::Shadow);
    case clWindow:
        return Palette.color(QPalette::Base);
    case clBtnFace:
        return Palette.color(QPalette::Button);
    case clBtnText:
        return Palette.color(QPalette::ButtonText);
    case clWindowText:
        return Palette.color(QPalette::WindowText);
    default:
        return Qt::black;
    }
}
