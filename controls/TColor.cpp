// SPDX-License-Identifier: GPL-3.0-or-later
#include "TColor.h"

TColor ColorFromQColor(const QColor& color) {
    return RgbColor(color.red(), color.green(), color.blue());
}

QColor ResolveColor(TColor color, const QPalette& palette) {
    if (!IsSystemColor(color)) {
        const auto value = static_cast<std::uint32_t>(color);
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
    switch (color) {
    case clBtnShadow:
        return palette.color(QPalette::Dark);
    case clBtnHighlight:
        return palette.color(QPalette::Light);
    case clWindowFrame:
        return palette.color(QPalette::Shadow);
    case clWindow:
        return palette.color(QPalette::Base);
    case clBtnFace:
        return palette.color(QPalette::Button);
    case clBtnText:
        return palette.color(QPalette::ButtonText);
    case clWindowText:
        return palette.color(QPalette::WindowText);
    default:
        return Qt::black;
    }
}
