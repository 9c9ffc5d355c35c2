// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleFile.h"

#include <QString>

#include <optional>

class QWidget;

// The main window's file dialogs.
//  - Load Puzzle's open dialog offers "All puzzle files" (every suffix the
//    reader knows) first, then each form, then "All Files (*)"; it takes a
//    name that names an existing file as it is and adds ".txt" to another
//    typed without a suffix.
//  - Save Screen's dialog offers this program's format (the default), .sdk,
//    .ss and the one-line form (SaveFormatFor says which is written); its
//    default suffix follows the filter.
//  - Save eMail Text's dialog offers "Text (*.txt)" (selected) and "All Files
//    (*)" and adds ".txt".
// The save dialogs replace an existing file without asking and open with the
// name last chosen in either. Load and Save Screen open with the filter last
// used in them, kept in the program's settings from one start to the next.
//
// Each command makes a dialog of its own and destroys it afterwards: a dialog
// kept hidden goes on watching the last folder it showed, which costs CPU
// while the program is idle. The last names and filters are remembered here
// instead.
class FileDialogs {
public:
    explicit FileDialogs(QWidget* parent) : Parent(parent) {}

    // The chosen file's name, or nothing when the user cancels.
    std::optional<QString> RunOpenDialog1();
    std::optional<QString> RunSaveDialog1();

    struct SaveChoice {
        QString Name;
        PuzzleFormat Format = PuzzleFormat::Gridmere;
    };
    std::optional<SaveChoice> RunSavePuzzleDialog();

private:
    QWidget* Parent;
    QString LastOpenName;
    QString LastSaveName;
    QString LastOpenFilter;
    QString LastSavePuzzleFilter;
};

// The format a puzzle is saved in: the chosen filter's when the name's suffix
// is one of the filter's; else the one the suffix names (.sdk, .ss, .sdm for
// one line a puzzle, .txt for this program's); else the filter's, and this
// program's under "All Files". filter is the index of the save dialog's
// filter, in the order SavePuzzleFilters gives.
PuzzleFormat SaveFormatFor(int filter, const QString& name);
