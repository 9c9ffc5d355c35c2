// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A text taller than half the screen (a duplicate report of a grid full of
// repeats) scrolls in its place in the box, so the box and its OK button
// stay on the screen.
void ScrollLongText(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen =
        box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    if (label == nullptr || screen == nullptr || box.layout() == nullptr)
        return;
    const int room = screen->availableGeometry().height() / 2;
    if (label->sizeHint().height() <= room)
        return;
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("ErrorBoxScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    delete box.layout()->replaceWidget(label, scroll);
    scroll->setWidget(label);
    scroll->setFixedHeight(room);
    scroll->setMinimumWidth(label->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("ErrorBox", "Error"), text,
                    QMessageBox::Ok, parent);
    ScrollLongText(box);
    box.exec();
}
