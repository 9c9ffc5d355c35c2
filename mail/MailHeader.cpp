// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailHeader.h"

#include "Credentials.h"
#include "RegularFile.h"
#include "SafeWrite.h"

#include <QBuffer>

#include <array>

namespace {

// Reads one line whole, up to LF or the end of the file: a value of any
// length the set-up window saved reads back as it was, where a cut would
// drop recipients or end a subject inside a character.
QByteArray ReadHeaderLine(QBuffer& file) {
    QByteArray line;
    char c = 0;
    while (file.getChar(&c)) {
        if (c == '\n')
            break;
        line.append(c);
    }
    if (line.endsWith('\r') && c == '\n')
        line.chop(1); // CR LF is one line end
    return line;
}

// A value pasted with line breaks would spill into the lines after it and
// shift every later value; each CR, LF or NUL becomes a space.
QString OneLine(QString value) {
    for (QChar& c : value)
        if (c == u'\r' || c == u'\n' || c.isNull())
            c = u' ';
    return value;
}

} // namespace

std::optional<MailHeader> ReadMailHeaderFile(const QString& path) {
    // Six lines are all that is read; the cap only ends a file that is no
    // header at all.
    RegularFileResult read = ReadRegularFile(path, MaxMailHeaderFileSize);
    if (read.Kind == RegularFileKind::NotRegular || read.Kind == RegularFileKind::Unreadable)
        return std::nullopt;
    QBuffer file(&read.Bytes);
    file.open(QIODevice::ReadOnly);
    std::array<QString, 6> values;
    for (QString& value : values)
        value = OneLine(QString::fromLocal8Bit(ReadHeaderLine(file)));
    return MailHeader{values[0], values[1], values[2], values[3], values[4], values[5]};
}

SaveResult WriteMailHeaderFile(const QString& path, const MailHeader& header) {
    QByteArray bytes;
    for (const QString* value :
         {&header.MailHost, &header.UserName, static_cast<const QString*>(nullptr),
          &header.Recipients, &header.Sender, &header.Subject}) {
        if (value)
            bytes += OneLine(*value).toLocal8Bit();
        bytes += "\r\n";
    }
    return ReplaceFile(path, {bytes});
}

void StoreMailHeaderPassword(const MailHeader& header, CredentialStore& store, QObject* context,
                             std::function<void(const SaveResult&)> done) {
    store.SetPasswordLater(OneLine(header.MailHost), OneLine(header.UserName), header.Password,
                           context, std::move(done));
}
