// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"

#include "ProgramSettings.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <array>

namespace {

const QString DefaultSuffix = QStringLiteral("txt");

QString Tr(const char* text) {
    return QCoreApplication::translate("FileDialogs", text);
}

// Save Screen's filters, each with its format and the suffixes it names, the
// first of them added to a name typed without one. A null format stands for
// "All Files".
struct SaveFilter {
    const char* Text;
    std::optional<PuzzleFormat> Format;
    std::array<const char*, 2> Suffixes;
};

constexpr SaveFilter SaveFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialogs", "Gridmere puzzle (*.txt)"),
     PuzzleFormat::Gridmere,
     {"txt", nullptr}},
    {QT_TRANSLATE_NOOP("FileDialogs", "SadMan Sudoku (*.sdk)"),
     PuzzleFormat::Sdk,
     {"sdk", nullptr}},
    {QT_TRANSLATE_NOOP("FileDialogs", "Simple Sudoku (*.ss)"), PuzzleFormat::Ss, {"ss", nullptr}},
    {QT_TRANSLATE_NOOP("FileDialogs", "One line of 81 cells (*.sdm *.txt)"),
     PuzzleFormat::Line,
     {"sdm", "txt"}},
    {QT_TRANSLATE_NOOP("FileDialogs", "All Files (*)"), std::nullopt, {nullptr, nullptr}},
};

std::optional<PuzzleFormat> FormatOfSuffix(const QString& suffix) {
    if (suffix == u"sdk")
        return PuzzleFormat::Sdk;
    if (suffix == u"ss")
        return PuzzleFormat::Ss;
    if (suffix == u"sdm")
        return PuzzleFormat::Line;
    if (suffix == u"txt")
        return PuzzleFormat::Gridmere;
    return std::nullopt;
}

QStringList OpenFilters() {
    return {QCoreApplication::translate("FileDialogs", "All puzzle files (*.txt *.sdk *.ss *.sdm)"),
            QCoreApplication::translate("FileDialogs", "Text (*.txt)"),
            QCoreApplication::translate("FileDialogs", "SadMan Sudoku (*.sdk)"),
            QCoreApplication::translate("FileDialogs", "Simple Sudoku (*.ss)"),
            QCoreApplication::translate("FileDialogs", "Collections, one puzzle a line (*.sdm)"),
            QCoreApplication::translate("FileDialogs", "All Files (*)")};
}

// Runs a dialog that opens at lastName with lastFilter selected (the first
// filter at first) and updates both when the user chooses a file.
std::optional<QString> RunDialog(QFileDialog& dialog, QString& lastName, QString& lastFilter) {
    const QStringList filters = dialog.nameFilters();
    dialog.selectNameFilter(filters.contains(lastFilter) ? lastFilter : filters.first());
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
    if (dialog.acceptMode() == QFileDialog::AcceptOpen && !info.exists() && info.suffix().isEmpty())
        name += QLatin1Char('.') + DefaultSuffix;
    lastName = name;
    lastFilter = dialog.selectedNameFilter();
    return name;
}

void PrepareSaveDialog(QFileDialog& dialog) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DefaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

// The filters last chosen outlive the program in its settings, kept by their
// place in the list so that a change of language does not lose them.
const QString OpenFilterKey = QStringLiteral("Dialogs/LoadFilter");
const QString SavePuzzleFilterKey = QStringLiteral("Dialogs/SaveFilter");

QString StoredFilter(const QString& key, const QStringList& filters) {
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    return filters.value(settings.value(key, 0).toInt());
}

void StoreFilter(const QString& key, const QStringList& filters, const QString& filter) {
    QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    settings.setValue(key, qMax(0, int(filters.indexOf(filter))));
}

} // namespace

PuzzleFormat SaveFormatFor(int filter, const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    std::optional<PuzzleFormat> chosen;
    if (filter >= 0 && filter < int(std::size(SaveFilters))) {
        const SaveFilter& row = SaveFilters[filter];
        chosen = row.Format;
        for (const char* own : row.Suffixes)
            if (own != nullptr && suffix == QLatin1String(own) && chosen)
                return *chosen;
    }
    if (const auto bySuffix = FormatOfSuffix(suffix))
        return *bySuffix;
    return chosen.value_or(PuzzleFormat::Gridmere);
}

std::optional<QString> FileDialogs::RunOpenDialog1() {
    QFileDialog dialog(Parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = OpenFilters();
    dialog.setNameFilters(filters);
    if (LastOpenFilter.isEmpty())
        LastOpenFilter = StoredFilter(OpenFilterKey, filters);
    const std::optional<QString> name = RunDialog(dialog, LastOpenName, LastOpenFilter);
    if (name)
        StoreFilter(OpenFilterKey, filters, LastOpenFilter);
    return name;
}

std::optional<QString> FileDialogs::RunSaveDialog1() {
    QFileDialog dialog(Parent);
    PrepareSaveDialog(dialog);
    dialog.setNameFilters({QCoreApplication::translate("FileDialogs", "Text (*.txt)"),
                           QCoreApplication::translate("FileDialogs", "All Files (*)")});
    QString filter; // the mail text has one form: the filter stays "Text"
    return RunDialog(dialog, LastSaveName, filter);
}

std::optional<FileDialogs::SaveChoice> FileDialogs::RunSavePuzzleDialog() {
    QFileDialog dialog(Parent);
    PrepareSaveDialog(dialog);
    QStringList filters;
    for (const SaveFilter& row : SaveFilters)
        filters << Tr(row.Text);
    dialog.setNameFilters(filters);
    // A name typed without a suffix gets the chosen form's.
    const auto suffixFor = [filters](const QString& filter) {
        const auto index = filters.indexOf(filter);
        const char* suffix = index >= 0 ? SaveFilters[index].Suffixes[0] : nullptr;
        return suffix != nullptr ? QLatin1String(suffix) : QLatin1String("txt");
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, suffixFor](const QString& filter) {
                         dialog.setDefaultSuffix(suffixFor(filter));
                     });
    if (LastSavePuzzleFilter.isEmpty())
        LastSavePuzzleFilter = StoredFilter(SavePuzzleFilterKey, filters);
    dialog.setDefaultSuffix(
        suffixFor(filters.contains(LastSavePuzzleFilter) ? LastSavePuzzleFilter : filters.first()));
    const std::optional<QString> name = RunDialog(dialog, LastSaveName, LastSavePuzzleFilter);
    if (!name)
        return std::nullopt;
    StoreFilter(SavePuzzleFilterKey, filters, LastSavePuzzleFilter);
    return SaveChoice{*name, SaveFormatFor(int(filters.indexOf(LastSavePuzzleFilter)), *name)};
}
