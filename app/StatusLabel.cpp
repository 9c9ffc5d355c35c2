// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatusLabel.h"

#include "StatusColours.h"

#include <algorithm>

StatusLabel::StatusLabel(QWidget* parent, const QRect& place) : QLabel(parent), Place(place) {
    setGeometry(place);
}

void StatusLabel::SetStatus(const QString& caption, const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    setText(caption);
    const QSize size = sizeHint().expandedTo(Place.size());
    const int room = parentWidget() ? parentWidget()->width() : Place.right() + 1;
    const int x = std::min(Place.left(), room - size.width());
    setGeometry(x, y(), size.width(), size.height());
}

void StatusLabel::SetStatus(const QString& caption, StatusColour colour) {
    SetStatus(caption, StatusColourOn(colour, palette().color(QPalette::Window)));
}

void StatusLabel::SetPlace(const QRect& place) {
    Place = place;
    setGeometry(place);
    SetStatus(text(), Colour());
}

QColor StatusLabel::Colour() const {
    return palette().color(QPalette::WindowText);
}

StatusLabel::State StatusLabel::Snapshot() const {
    return {text(), Colour(), isVisible()};
}

void StatusLabel::Restore(const State& state) {
    SetStatus(state.Caption, state.Colour);
    setVisible(state.Visible);
}
