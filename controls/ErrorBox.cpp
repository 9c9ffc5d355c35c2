// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QCoreApplication>
#include <QMessageBox>

void ShowErrorBox(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QCoreApplication::translate("ErrorBox", "Error"), text);
}
