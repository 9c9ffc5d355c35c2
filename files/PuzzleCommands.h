#pragma once

#include "CandidateGrid.h"
#include "PuzzleFile.h"

#include <optional>

class FileDialogs;
class QWidget;

// The dialog side of Load Puzzle and Save Screen; the main window reads its
// cells around them.

// Runs OpenDialog1 and reads the chosen file. Nothing comes back when the user
// cancels or the file cannot be read; the latter has been reported in an error
// box, so the cells the user typed stay as they are.
std::optional<PuzzleDigits> LoadPuzzle(QWidget* parent, FileDialogs& dialogs);

// Runs SaveDialog1 and writes the grid to the chosen file. A failure is
// reported in an error box and leaves the old file as it was. Returns true
// when the file was written.
bool SavePuzzle(QWidget* parent, FileDialogs& dialogs, const CandidateGrid& grid);

// The error box of the file commands: one OK button.
void ShowFileError(QWidget* parent, const QString& text);
