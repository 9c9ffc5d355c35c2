// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowZoom.h"

#include <QFrame>
#include <QLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

int NextZoomStep(int percent, int direction) {
    if (direction > 0) {
        for (int step : ZoomSteps)
            if (step > percent)
                return step;
        return std::max(percent, ZoomSteps[std::size(ZoomSteps) - 1]);
    }
    for (auto step = std::rbegin(ZoomSteps); step != std::rend(ZoomSteps); ++step)
        if (*step < percent)
            return *step;
    return std::min(percent, ZoomSteps[0]);
}

int NearestZoomStep(int percent) {
    int nearest = ZoomSteps[0];
    for (int step : ZoomSteps)
        if (std::abs(step - percent) < std::abs(nearest - percent))
            nearest = step;
    return nearest;
}

int WindowZoom::Scaled(int length) const {
    return static_cast<int>(std::lround(length * Current / 100.0));
}

// Both edges are scaled, so neighbours that touch at 100% touch at any zoom.
QRect WindowZoom::Scaled(const QRect& rect) const {
    const int left = Scaled(rect.left()), top = Scaled(rect.top());
    return QRect(left, top, Scaled(rect.left() + rect.width()) - left,
                 Scaled(rect.top() + rect.height()) - top);
}

namespace {

bool FontHasOwnSize(const QWidget& widget) {
    return widget.testAttribute(Qt::WA_SetFont) &&
           (widget.font().resolveMask() & QFont::SizeResolved) && widget.font().pixelSize() > 0;
}

} // namespace

// A widget first met at another zoom (made while zoomed) is taken back to
// its size at 100%.
WindowZoom::Original WindowZoom::OriginalOf(QWidget* widget) const {
    const double back = 100.0 / Current;
    auto unscaled = [back](int length) { return static_cast<int>(std::lround(length * back)); };
    Original original{widget, {}, 0, {}, 0};
    if (widget->parentWidget() && widget->parentWidget()->layout() == nullptr) {
        const QRect place = widget->geometry();
        original.Geometry = QRect(unscaled(place.x()), unscaled(place.y()), unscaled(place.width()),
                                  unscaled(place.height()));
    }
    if (FontHasOwnSize(*widget))
        original.FontPixels = unscaled(widget->font().pixelSize());
    if (auto* button = qobject_cast<QToolButton*>(widget))
        original.IconSize = button->iconSize() * back;
    if (auto* frame = qobject_cast<QFrame*>(widget))
        original.LineWidth = std::max(1, unscaled(frame->lineWidth()));
    return original;
}

void WindowZoom::TakeNewWidgets() {
    if (RootSize.isEmpty()) {
        RootSize = Root.size();
        RootFontPixels = Root.font().pixelSize();
    }
    std::erase_if(Originals, [](const Original& original) { return original.Widget.isNull(); });
    for (QWidget* widget : Root.findChildren<QWidget*>()) {
        if (widget->isWindow())
            continue;
        const bool known = std::any_of(Originals.begin(), Originals.end(),
                                       [widget](const Original& o) { return o.Widget == widget; });
        if (!known)
            Originals.push_back(OriginalOf(widget));
    }
}

void WindowZoom::SetPercent(int percent) {
    if (percent == Current)
        return;
    TakeNewWidgets();
    Current = percent;
    Root.setFixedSize(Scaled(QRect(QPoint(), RootSize)).size());
    if (RootFontPixels > 0) {
        QFont font = Root.font();
        font.setPixelSize(Scaled(RootFontPixels));
        Root.setFont(font);
    }
    for (const Original& original : Originals) {
        QWidget* widget = original.Widget;
        if (!original.Geometry.isNull())
            widget->setGeometry(Scaled(original.Geometry));
        if (original.FontPixels > 0) {
            QFont font = widget->font();
            font.setPixelSize(Scaled(original.FontPixels));
            widget->setFont(font);
        }
        if (auto* button = qobject_cast<QToolButton*>(widget))
            button->setIconSize(Scaled(QRect(QPoint(), original.IconSize)).size());
        if (auto* frame = qobject_cast<QFrame*>(widget))
            frame->setLineWidth(std::max(1, Scaled(original.LineWidth)));
    }
}
