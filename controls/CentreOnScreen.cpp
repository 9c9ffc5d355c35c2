// SPDX-License-Identifier: GPL-3.0-or-later
#include "CentreOnScreen.h"

#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window, const QScreen* screen) {
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
