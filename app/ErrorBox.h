#pragma once

#include <QString>

class QWidget;

// The program's error box: an error icon, the caption "Error" and one OK
// button. Every message the window shows goes through here.
void ShowErrorBox(QWidget* parent, const QString& text);
