// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

ModalAnswerer::ModalAnswerer() {
    Poll.setInterval(5);
    connect(&Poll, &QTimer::timeout, this, [this] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            Answer(modal);
    });
    Poll.start();
}

void ModalAnswerer::Answer(QWidget* modal) {
    if (!Queued.empty() && Queued.front()(modal)) {
        Queued.pop_front();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Log << QStringLiteral("box: ") + box->text();
        Boxes << Box{box->icon(), box->text()};
        if (QAbstractButton* button = box->button(BoxAnswer))
            button->click();
        else
            box->accept();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        Log << QStringLiteral("dialog: ") + QLatin1String(dialog->metaObject()->className());
        dialog->reject();
    }
}

QStringList ModalAnswerer::TextsOf(QMessageBox::Icon icon) const {
    QStringList texts;
    for (const Box& box : Boxes)
        if (box.Icon == icon)
            texts << box.Text;
    return texts;
}
