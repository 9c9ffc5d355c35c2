// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFiles.h"

#include "RegularFile.h"
#include "SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ExecutableFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString TemplateFolder() {
    const QString executableFolder = ExecutableFolder();
    if (QFileInfo(executableFolder).isWritable())
        return executableFolder;
    // A fixed folder name: the application's name carries the version, and
    // the templates must outlive an upgrade.
    const QString dataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/gridmere");
    QDir().mkpath(dataFolder);
    return dataFolder + QLatin1Char('/');
}

TemplatePaths TemplatePathsIn(const QString& folder) {
    return {folder + QStringLiteral("s1.sys"), folder + QStringLiteral("s2.sys"),
            folder + QStringLiteral("s3.sys")};
}

namespace {

void CreateIfUnreadable(const QString& path, QByteArrayView contents) {
    // Opened without blocking: a FIFO in a template's place would hang the
    // start. It is left as it is, and its readers refuse it.
    if (OpensForReading(path))
        return;
    WriteFileSafely(path, {contents.toByteArray()});
}

} // namespace

TemplatePaths PrepareTemplateFiles(const QString& folder) {
    TemplatePaths paths = TemplatePathsIn(folder);
    CreateIfUnreadable(paths.MailHeaderPath, DefaultMailHeader);
    CreateIfUnreadable(paths.TextBeforePath, DefaultTextBefore);
    CreateIfUnreadable(paths.TextAfterPath, DefaultTextAfter);
    return paths;
}

QByteArrayList TemplateLines(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes = bytes.first(nul);
    QByteArrayList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.append(bytes.sliced(start, i - start).toByteArray());
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < bytes.size())
        lines.append(bytes.sliced(start).toByteArray());
    return lines;
}
