#include "MailExport.h"

#include "FileDialogs.h"
#include "MailText.h"
#include "PuzzleCommands.h"
#include "SafeWrite.h"

QByteArray MailTextBytes(const QByteArrayList& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes.append(line).append("\r\n");
    return bytes;
}

QString ExportMailText(const QString& path, const TemplatePaths& paths, const CandidateGrid& grid) {
    QByteArrayList lines;
    ComposeMailText(lines, paths, grid);
    return WriteFileSafely(path, {MailTextBytes(lines)});
}

bool SaveeMailText(QWidget* parent, FileDialogs& dialogs, const TemplatePaths& paths,
                   const CandidateGrid& grid) {
    const std::optional<QString> name = dialogs.RunSaveDialog1();
    if (!name)
        return false;
    const QString error = ExportMailText(*name, paths, grid);
    if (!error.isEmpty()) {
        ShowFileError(parent, error);
        return false;
    }
    return true;
}
