// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NONBLOCK makes opening a FIFO without a writer return at once, and the
// descriptor is checked before anything is read; O_NOCTTY keeps a terminal
// named here from becoming the program's controlling terminal.
int OpenWithoutBlocking(const QByteArray& name) {
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    return fd;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : Fd(fd) {}
    ~Descriptor() {
        if (Fd >= 0)
            ::close(Fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Fd;
};

RegularFileResult Failure(RegularFileKind kind, const QString& reason) {
    return {kind, QByteArray(), reason};
}

// Fills bytes from the descriptor up to its end or its capacity; false with
// errno set when a read fails.
bool ReadUpTo(int fd, QByteArray& bytes, qsizetype wanted) {
    qsizetype filled = 0;
    bytes.resize(wanted);
    while (filled < wanted) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(wanted - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return true;
}

} // namespace

RegularFileResult ReadRegularFile(const QString& path, qsizetype cap) {
    return ReadRegularFile(QFile::encodeName(path), cap);
}

RegularFileResult ReadRegularFile(const QByteArray& nativePath, qsizetype cap) {
    const Descriptor file(OpenWithoutBlocking(nativePath));
    if (file.Fd < 0)
        return Failure(RegularFileKind::Unreadable, qt_error_string(errno));
    struct stat status {};
    if (::fstat(file.Fd, &status) != 0)
        return Failure(RegularFileKind::Unreadable, qt_error_string(errno));
    if (S_ISDIR(status.st_mode))
        // QFile's own words, in its translation, as a directory gave them before.
        return Failure(RegularFileKind::NotRegular,
                       QCoreApplication::translate("QIODevice", "file to open is a directory"));
    if (!S_ISREG(status.st_mode))
        return Failure(RegularFileKind::NotRegular,
                       QCoreApplication::translate("RegularFile", "not a regular file"));

    // The size only sizes the buffer: the file may grow or shrink meanwhile,
    // so one byte past the cap is asked for to see whether more follows.
    RegularFileResult result;
    const qsizetype wanted =
        std::min<qint64>(qint64(cap) + 1, std::max<qint64>(status.st_size, 0) + 1);
    if (!ReadUpTo(file.Fd, result.Bytes, wanted))
        return Failure(RegularFileKind::Unreadable, qt_error_string(errno));
    if (result.Bytes.size() == wanted && wanted <= cap) {
        // The file grew after fstat: read on up to the cap.
        QByteArray rest;
        if (!ReadUpTo(file.Fd, rest, cap + 1 - wanted))
            return Failure(RegularFileKind::Unreadable, qt_error_string(errno));
        result.Bytes += rest;
    }
    if (result.Bytes.size() > cap) {
        result.Bytes.truncate(cap);
        result.Kind = RegularFileKind::TooLarge;
        result.Reason = qt_error_string(EFBIG);
    }
    return result;
}

bool OpensForReading(const QString& path) {
    return Descriptor(OpenWithoutBlocking(QFile::encodeName(path))).Fd >= 0;
}
