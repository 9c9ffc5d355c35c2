// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class TColorButton;

// The About window: the emblem, the program's name and version, the maker's
// notice, the contact address and the credit line, closed by its OK button.
// Made once and shown modally with exec(); its contents never change.
class TAbout : public QDialog {
    Q_OBJECT

public:
    explicit TAbout(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* HTMLStrip;
    QLabel* NoticeLine1;
    QLabel* NoticeLine2;
    QLabel* Comments;
    QLabel* Label1;
    TColorButton* ColorButton1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
