#include "SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <csignal>

namespace {

QString WriteError(const QString& path, const QString& reason) {
    return QCoreApplication::translate("SafeWrite", "Cannot write file %1:\n%2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString WriteFileSafely(const QString& path, const QByteArrayList& pieces) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteError(path, file.errorString());
    for (const QByteArray& piece : pieces) {
        if (file.write(piece) != piece.size()) {
            const QString error = WriteError(path, file.errorString());
            file.cancelWriting();
            return error;
        }
    }
    if (!file.flush()) {
        const QString error = WriteError(path, file.errorString());
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return WriteError(path, file.errorString());
    return QString();
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
