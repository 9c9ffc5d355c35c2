/*
 * Joins the file dialogs to the puzzle file functions: a load or a save first asks for a name,
 * ends without a message when the user cancels, and shows the reason for a failure in a modal box
 * before the caller gets its answer.
 */
#include "PuzzleCommands.h"

#include "FileDialogs.h"

#include <QMessageBox>

void ShowFileError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QMessageBox::tr("Error"), text);
}

std::optional<PuzzleDigits> LoadPuzzle(QWidget* parent, FileDialogs& dialogs) {
    const std::optional<QString> name = dialogs.RunOpenDialog1();
    if (!name)
        return std::nullopt;
    PuzzleLoadResult result = LoadPuzzleFile(*name);
    if (!result.Digits)
        ShowFileError(parent, result.Error);
    return result.Digits;
}

bool SavePuzzle(QWidget* parent, FileDialogs& dialogs, const CandidateGrid& grid) {
    const std::optional<QString> name = dialogs.RunSaveDialog1();
    if (!name)
        return false;
    const QString error = SavePuzzleFile(*name, grid);
    if (!error.isEmpty()) {
        ShowFileError(parent, error);
        return false;
    }
    return true;
}
