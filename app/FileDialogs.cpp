// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString DefaultSuffix = QStringLiteral("txt");

// Runs a fresh dialog that opens at lastName; updates it when the user
// chooses a file.
std::optional<QString> RunDialog(QWidget* parent, QFileDialog::AcceptMode mode, QString& lastName) {
    const QString textFilter = QCoreApplication::translate("FileDialogs", "Text (*.txt)");
    // Files of other Sudoku programs, read through the puzzle text reader.
    const QString otherFormatsFilter =
        QCoreApplication::translate("FileDialogs", "Other puzzle formats (*.sdk *.ss *.sdm)");
    const QString allFilesFilter = QCoreApplication::translate("FileDialogs", "All Files (*)");
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptOpen)
        dialog.setNameFilters({textFilter, otherFormatsFilter, allFilesFilter});
    else
        dialog.setNameFilters({textFilter, allFilesFilter});
    dialog.selectNameFilter(textFilter);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(DefaultSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!lastName.isEmpty())
        dialog.selectFile(lastName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    QString name = chosen.first();
    // Opening: a name that exists as typed opens that file, so a file without
    // a suffix can be loaded; otherwise the default suffix is added.
    const QFileInfo info(name);
    if (mode == QFileDialog::AcceptOpen && !info.exists() && info.suffix().isEmpty())
        name += QLatin1Char('.') + DefaultSuffix;
    lastName = name;
    return name;
}

} // namespace

std::optional<QString> FileDialogs::RunOpenDialog1() {
    return RunDialog(Parent, QFileDialog::AcceptOpen, LastOpenName);
}

std::optional<QString> FileDialogs::RunSaveDialog1() {
    return RunDialog(Parent, QFileDialog::AcceptSave, LastSaveName);
}
