// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Screen.h"

#include <QColor>
#include <QLabel>
#include <QString>

// The main window's status label ("Run", "Hunt", "Done!", "Sending...",
// "Sent!"): its caption, colour and visibility. A caption too wide for the
// room to the right of its place grows to the left, so it shows whole. Screen
// readers hear each new caption, as a label announces its text.
class StatusLabel : public QLabel {
    Q_OBJECT

public:
    // What the label shows, to be put back as it was.
    struct State {
        QString Caption;
        QColor Colour;
        bool Visible = false;
    };

    // At left, top in its parent, at least the given size; the right edge
    // that a grown caption keeps inside is the parent's.
    StatusLabel(QWidget* parent, const QRect& place);

    // Caption and colour; visibility and repainting are left alone. A status
    // colour is made readable on the label's background.
    void SetStatus(const QString& caption, const QColor& colour);
    void SetStatus(const QString& caption, StatusColour colour);
    QColor Colour() const;
    // A new place, as the window's zoom gives it; the caption stays.
    void SetPlace(const QRect& place);

    State Snapshot() const;
    void Restore(const State& state);

private:
    QRect Place;
};
