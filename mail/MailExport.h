// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"
#include "SaveResult.h"
#include "TemplateFiles.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The message text as a file: every line followed by CR LF, nothing else.
QByteArray MailTextBytes(const QByteArrayList& lines);

// Composes the message text and writes it to path. The text is composed
// before the file is touched, so a missing template (TemplateFileError,
// thrown) leaves the chosen file as it was. Saved, or WriteFailed with the
// message for the user, the old file then unchanged.
SaveResult ExportMailText(const QString& path, const TemplatePaths& paths, const Digits& grid);
