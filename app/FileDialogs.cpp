#include "FileDialogs.h"

#include <QFileDialog>

namespace {

QFileDialog* MakeDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(parent);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QStringLiteral("Text (*.txt)"), QStringLiteral("All Files (*)")});
    dialog->selectNameFilter(QStringLiteral("Text (*.txt)"));
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    if (mode == QFileDialog::AcceptSave)
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

} // namespace

FileDialogs::FileDialogs(QWidget* parent)
    : OpenDialog1(MakeDialog(parent, QFileDialog::AcceptOpen)),
      SaveDialog1(MakeDialog(parent, QFileDialog::AcceptSave)) {}

std::optional<QString> FileDialogs::RunOpenDialog1() {
    return Run(OpenDialog1, LastOpenName);
}

std::optional<QString> FileDialogs::RunSaveDialog1() {
    return Run(SaveDialog1, LastSaveName);
}

std::optional<QString> FileDialogs::Run(QFileDialog* dialog, QString& lastName) {
    if (!lastName.isEmpty())
        dialog->selectFile(lastName);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    lastName = chosen.first();
    return lastName;
}
