// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailExport.h"

#include "MailText.h"
#include "SafeWrite.h"

QByteArray MailTextBytes(const QByteArrayList& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

SaveResult ExportMailText(const QString& path, const TemplatePaths& paths, const Digits& grid) {
    QByteArrayList lines;
    ComposeMailText(lines, paths, grid);
    return WriteFileSafely(path, {MailTextBytes(lines)});
}
