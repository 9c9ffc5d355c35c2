// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleFile.h"
#include "PuzzleSet.h"
#include "SaveResult.h"
#include "TemplateFiles.h"

#include <optional>

class FileDialogs;
class QWidget;

// The dialog side of Load Puzzle, Save Screen and Save eMail Text; the main
// window reads its cells around them. A failed read or write is reported in
// the error box; the old file is then left as it was.

// Runs OpenDialog1 and reads the chosen file's puzzles; its name goes to
// *chosen when given (for the recent files). Nothing comes back when the user
// cancels or the file holds no puzzle (after the error box has said why), so
// the cells the user typed stay as they are.
std::optional<PuzzleSource> LoadPuzzle(QWidget* parent, FileDialogs& dialogs,
                                       QString* chosen = nullptr);

// Reads the file as Load Puzzle reads the one chosen in its dialog: for a file
// dropped on the window or named on the command line, by its name as the file
// system holds it.
std::optional<PuzzleSource> LoadPuzzle(QWidget* parent, const QByteArray& nativePath);

// Runs Save Screen's dialog and writes the grid to the chosen file in the
// chosen format: Saved, Cancelled, or WriteFailed after the error box.
SaveResult SavePuzzle(QWidget* parent, FileDialogs& dialogs, const Digits& grid);

// Runs SaveDialog1 (shared with Save Screen) and exports the message text of
// grid to the chosen file. TemplateFileError escapes to the caller's error
// display. Saved, Cancelled, or WriteFailed after the error box.
SaveResult SaveeMailText(QWidget* parent, FileDialogs& dialogs, const TemplatePaths& paths,
                         const Digits& grid);
