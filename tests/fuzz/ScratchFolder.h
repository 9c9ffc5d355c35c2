// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A folder for the files a fuzz target writes for each input. Saving syncs a
// file to the disk; in memory that costs nothing, and the fuzzer gets through
// twenty times the inputs.
inline const QTemporaryDir& ScratchFolder() {
    static const QTemporaryDir folder([] {
        const QString shared = QStringLiteral("/dev/shm");
        return (QDir(shared).exists() ? shared : QDir::tempPath()) + "/gridmere-fuzz-XXXXXX";
    }());
    return folder;
}
