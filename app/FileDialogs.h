#pragma once

#include <QString>

#include <optional>

class QFileDialog;
class QWidget;

// The main window's two file dialogs. Both offer "Text (*.txt)" (selected) and
// "All Files (*)" and add ".txt" to a name typed without a suffix. The save
// dialog serves Save Screen and Save eMail Text alike and opens with the name
// last chosen in either; it replaces an existing file without asking.
class FileDialogs {
public:
    // The dialogs are children of parent, which owns them.
    explicit FileDialogs(QWidget* parent);

    // The chosen file's name, or nothing when the user cancels.
    std::optional<QString> RunOpenDialog1();
    std::optional<QString> RunSaveDialog1();

    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;

private:
    std::optional<QString> Run(QFileDialog* dialog, QString& lastName);

    QString LastOpenName;
    QString LastSaveName;
};
