// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>

namespace {

SaveResult Failed(const QString& reason) {
    return {SaveKind::WriteFailed, reason};
}

QString WriteError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("SafeWrite", "Cannot write file %1:\n%2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// Flushes the buffered bytes. A flush that writes only part of them fails
// without a reason, so it is tried again while it makes progress: the attempt
// that writes nothing brings the system's reason.
bool FlushAll(QSaveFile& file) {
    qint64 pending = file.bytesToWrite();
    while (!file.flush()) {
        const qint64 left = file.bytesToWrite();
        if (left == 0 || left >= pending)
            return false;
        pending = left;
    }
    return true;
}

} // namespace

SaveResult ReplaceFile(const QString& path, const QByteArrayList& pieces) {
    // The new file is renamed over the old one, which would put a regular file
    // in the place of a device or a FIFO (as root, of /dev/null itself). A
    // link is followed, as the save follows it.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return Failed(QCoreApplication::translate("SafeWrite", "It is not a regular file"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failed(file.errorString());
    for (const QByteArray& piece : pieces) {
        // A short write is tried again for the rest, so that the failure
        // behind it comes back with its reason.
        for (qsizetype done = 0; done < piece.size();) {
            const qint64 written = file.write(piece.constData() + done, piece.size() - done);
            if (written <= 0) {
                const QString reason = file.errorString();
                file.cancelWriting();
                return Failed(reason);
            }
            done += written;
        }
    }
    if (!FlushAll(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failed(reason);
    }
    if (!file.commit())
        return Failed(file.errorString());
    return {};
}

SaveResult WriteFileSafely(const QString& path, const QByteArrayList& pieces) {
    SaveResult result = ReplaceFile(path, pieces);
    if (!result.Saved())
        result.Reason = WriteError(path, result.Reason);
    return result;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
