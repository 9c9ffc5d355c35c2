// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

// A colour as the controls store it: a 32-bit value whose top byte 0x80 names a
// system colour by the index in its low byte; any other value holds red, green
// and blue in its low, middle and high bytes. System colours are looked up in
// the widget's palette at paint time, so they follow the theme and the parent.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) {
    return static_cast<TColor>(0x80000000u | static_cast<std::uint32_t>(index & 0xFF));
}

constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);

constexpr TColor RgbColor(int red, int green, int blue) {
    return static_cast<TColor>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr TColor clBlack = RgbColor(0, 0, 0);
constexpr TColor clWhite = RgbColor(255, 255, 255);
constexpr TColor clFuchsia = RgbColor(255, 0, 255);

constexpr bool IsSystemColor(TColor color) {
    return (static_cast<std::uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

TColor ColorFromQColor(const QColor& color);

// The system colours map onto palette roles:
//   clBtnShadow    -> QPalette::Dark     (inner shadow of a bevel)
//   clBtnHighlight -> QPalette::Light    (lit edge of a bevel)
//   clWindowFrame  -> QPalette::Shadow   (the darkest role, black in the default
//                                         palettes, also under dark themes)
//   clWindow       -> QPalette::Base     (background of text entry areas)
//   clBtnFace      -> QPalette::Button, clBtnText -> QPalette::ButtonText,
//   clWindowText   -> QPalette::WindowText
// An index without a role here resolves to black.
QColor ResolveColor(TColor color, const QPalette& palette);
