// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusColours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ReadableContrast = 4.5;

double RelativeLuminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

QColor Towards(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(
        static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
        static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
        static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    const QColor end = background.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
    // Mixed in small steps until it reads on the background.
    for (int step = 0; step <= 20; ++step) {
        const QColor tint = Towards(colour, end, step / 20.0);
        if (ContrastRatio(tint, background) >= ReadableContrast)
            return tint;
    }
    return end;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor StatusColourOn(StatusColour colour, const QColor& background) {
    QColor base;
    switch (colour) {
    case StatusColour::Green:
        base = QColor(0, 128, 0);
        break;
    case StatusColour::Blue:
        base = QColor(0, 0, 255);
        break;
    case StatusColour::Red:
        base = QColor(255, 0, 0);
        break;
    }
    if (background.lightness() >= 128)
        return base;
    return ReadableOn(base, background);
}
