// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString CannotOpen(const QString& path) {
    return QCoreApplication::translate("MailText", "Cannot open file %1")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

TemplateFileError::TemplateFileError(const QString& path)
    : std::runtime_error(CannotOpen(path).toStdString()), Path(path) {}

QString TemplateFileError::Message() const {
    return CannotOpen(Path);
}

QByteArrayList ReadTemplateLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateFileError(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TemplateFileError(path);
    return TemplateLines(bytes);
}

QByteArray GridLine(const Digits& grid, int row) {
    QByteArray line;
    line.reserve(18);
    for (int column = 0; column < 9; ++column) {
        line.append(DigitChar(grid[CellIndex(row, column)]));
        line.append(' ');
    }
    return line;
}

void ComposeMailText(QByteArrayList& target, const TemplatePaths& paths, const Digits& grid) {
    target.clear();
    target = ReadTemplateLines(paths.TextBeforePath);
    const QByteArrayList closing = ReadTemplateLines(paths.TextAfterPath);
    for (int row = 0; row < 9; ++row)
        target.append(GridLine(grid, row));
    target.append(closing);
}
