// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailText.h"

#include "RegularFile.h"
#include "SafeWrite.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString CannotOpen(const QString& path) {
    return QCoreApplication::translate("MailText", "Cannot open file %1")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

TemplateFileError::TemplateFileError(const QString& path, const QString& reason)
    : std::runtime_error(CannotOpen(path).toStdString()), Path(path), Reason(reason) {}

QString TemplateFileError::Message() const {
    return CannotOpen(Path);
}

QByteArray TemplateText(QByteArrayView bytes) {
    const QByteArrayList lines = TemplateLines(bytes);
    QByteArray text = lines.join('\n');
    // TemplateLines drops the line end after the last line; the text keeps it.
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView kept = nul >= 0 ? bytes.first(nul) : bytes;
    if (kept.endsWith('\r') || kept.endsWith('\n'))
        text.append('\n');
    return text;
}

QByteArray ReadTemplateText(const QString& path) {
    // A FIFO put in a template's place must not hang the send or the set-up
    // window: it is refused like a file that cannot be opened.
    const RegularFileResult read = ReadRegularFile(path, MaxTemplateFileSize);
    if (read.Kind != RegularFileKind::Read)
        throw TemplateFileError(path, read.Reason);
    return TemplateText(read.Bytes);
}

SaveResult WriteTemplateText(const QString& path, QByteArrayView text) {
    QByteArray bytes = TemplateText(text);
    bytes.replace('\n', "\r\n");
    return ReplaceFile(path, {bytes});
}

QByteArrayList ReadTemplateLines(const QString& path) {
    return TemplateLines(ReadTemplateText(path));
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
