// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"

#include <QByteArrayList>
#include <QString>

// Replaces the file at path with the given pieces, one after another, or
// leaves it as it was. Every write and the final flush are checked, because a
// full disk or a file-size limit can make them fail while the commit still
// succeeds. Saved, or WriteFailed with the system's reason. No temporary file
// is left behind either way. A target that exists and is no regular file (a
// device, a FIFO, a folder, or a link to one) is refused and left alone.
// Every file the program writes goes through here.
SaveResult ReplaceFile(const QString& path, const QByteArrayList& pieces);

// The same, with the reason of a failure as the message for the user,
// "Cannot write file <path>:" and the system's reason.
SaveResult WriteFileSafely(const QString& path, const QByteArrayList& pieces);

// A process that exceeds its file-size limit is killed by SIGXFSZ unless it
// ignores the signal; ignored, the write fails with EFBIG and the save is
// reported and abandoned like any other failed write. Call once at start-up.
void IgnoreFileSizeSignal();
