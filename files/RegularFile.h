// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

enum class RegularFileKind {
    Read,       // Bytes holds the whole file
    TooLarge,   // the file holds more than the cap; Bytes holds its first cap bytes
    NotRegular, // a directory, FIFO, socket or device: nothing was read
    Unreadable, // the file could not be opened or read
};

struct RegularFileResult {
    RegularFileKind Kind = RegularFileKind::Read;
    QByteArray Bytes;
    // For every kind but Read, the reason in the system's words, as QFile
    // would give it; "not a regular file" where QFile would block instead.
    QString Reason;
};

// Reads a file named by the user, or by anyone who can rename files in its
// folder. The name is opened without blocking and the opened file is checked,
// so a name switched to a FIFO or a device after any earlier check can neither
// hang the read nor feed it endless bytes. At most cap bytes are read.
RegularFileResult ReadRegularFile(const QString& path, qsizetype cap);
// The same for a name as the file system holds it: bytes that need not be
// UTF-8, which no QString carries unchanged.
RegularFileResult ReadRegularFile(const QByteArray& nativePath, qsizetype cap);

// Whether the name opens for reading, without reading it and without waiting
// for a FIFO's writer.
bool OpensForReading(const QString& path);
