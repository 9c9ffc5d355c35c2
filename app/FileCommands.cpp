// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCommands.h"

#include "ErrorBox.h"
#include "FileDialogs.h"
#include "MailExport.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Shows the reason of a failed save in the error box.
SaveResult Reported(QWidget* parent, const SaveResult& result) {
    // Other outcomes pass without a box, and the result goes back unchanged so the caller can
    // still act on its kind.
    if (result.Kind == SaveKind::WriteFailed)
        ShowErrorBox(parent, result.Reason);
    return result;
}

const SaveResult Cancelled{SaveKind::Cancelled, {}};

} // namespace

std::optional<PuzzleSource> LoadPuzzle(QWidget* parent, FileDialogs& dialogs, QString* chosen) {
    const std::optional<QString> name = dialogs.RunOpenDialog1();
    if (!name)
        return std::nullopt;
    // Set before the file is read, so it holds the name even when the load then fails.
    if (chosen)
        *chosen = *name;
    return LoadPuzzle(parent, QFile::encodeName(*name));
}

std::optional<PuzzleSource> LoadPuzzle(QWidget* parent, const QByteArray& nativePath) {
    PuzzleLoadResult result = LoadPuzzleFile(nativePath);
    // Only a file without a single puzzle counts as failed. When some lines were skipped but a
    // puzzle was found, the load succeeds and the skipped lines are passed on in the source.
    if (result.Puzzles.empty()) {
        ShowErrorBox(parent, result.Error);
        return std::nullopt;
    }
    return PuzzleSource{std::move(result.Puzzles), result.SkippedLines,
                        QFileInfo(QFile::decodeName(nativePath)).fileName()};
}

SaveResult SavePuzzle(QWidget* parent, FileDialogs& dialogs, const Digits& grid) {
    const std::optional<FileDialogs::SaveChoice> choice = dialogs.RunSavePuzzleDialog();
    // Without a choice nothing is written and no box appears.
    return choice ? Reported(parent, SavePuzzleFile(choice->Name, grid, choice->Format))
                  : Cancelled;
}

SaveResult SaveeMailText(QWidget* parent, FileDialogs& dialogs, const TemplatePaths& paths,
                         const Digits& grid) {
    const std::optional<QString> name = dialogs.RunSaveDialog1();
    // The export runs only once a name is chosen, so cancelling cannot raise a template error.
    return name ? Reported(parent, ExportMailText(*name, paths, grid)) : Cancelled;
}
