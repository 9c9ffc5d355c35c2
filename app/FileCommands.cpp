// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCommands.h"

#include "ErrorBox.h"
#include "FileDialogs.h"
#include "MailExport.h"

namespace {

// Shows a failure message, if any; true when there was none.
bool Reported(QWidget* parent, const QString& error) {
    if (error.isEmpty())
        return true;
    ShowErrorBox(parent, error);
    return false;
}

} // namespace

std::optional<Digits> LoadPuzzle(QWidget* parent, FileDialogs& dialogs) {
    const std::optional<QString> name = dialogs.RunOpenDialog1();
    if (!name)
        return std::nullopt;
    return LoadPuzzle(parent, *name);
}

std::optional<Digits> LoadPuzzle(QWidget* parent, const QString& path) {
    PuzzleLoadResult result = LoadPuzzleFile(path);
    if (!result.Digits)
        ShowErrorBox(parent, result.Error);
    return result.Digits;
}

bool SavePuzzle(QWidget* parent, FileDialogs& dialogs, const Digits& digits) {
    const std::optional<QString> name = dialogs.RunSaveDialog1();
    return name && Reported(parent, SavePuzzleFile(*name, digits));
}

bool SaveeMailText(QWidget* parent, FileDialogs& dialogs, const TemplatePaths& paths,
                   const Digits& grid) {
    const std::optional<QString> name = dialogs.RunSaveDialog1();
    return name && Reported(parent, ExportMailText(*name, paths, grid));
}
