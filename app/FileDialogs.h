// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QWidget;

// The main window's two file dialogs. Both offer "Text (*.txt)" (selected) and
// "All Files (*)"; the open dialog offers "Other puzzle formats (*.sdk *.ss
// *.sdm)" between them. Both add ".txt" to a name typed without a suffix,
// except that the open dialog takes a name that names an existing file as it
// is. The save dialog serves Save Screen and Save eMail Text alike and opens
// with the name last chosen in either; it replaces an existing file without
// asking.
//
// Each command makes a dialog of its own and destroys it afterwards: a dialog
// kept hidden goes on watching the last folder it showed, which costs CPU
// while the program is idle. The last names are remembered here instead.
class FileDialogs {
public:
    explicit FileDialogs(QWidget* parent) : Parent(parent) {}

    // The chosen file's name, or nothing when the user cancels.
    std::optional<QString> RunOpenDialog1();
    std::optional<QString> RunSaveDialog1();

private:
    QWidget* Parent;
    QString LastOpenName;
    QString LastSaveName;
};
