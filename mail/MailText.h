// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"
#include "SaveResult.h"
#include "TemplateFiles.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <stdexcept>

// A template that cannot be opened. what() is "Cannot open file " and the
// full path, in the local 8-bit encoding; Message() gives the same as text,
// Reason the system's own words.
class TemplateFileError : public std::runtime_error {
public:
    TemplateFileError(const QString& path, const QString& reason);
    QString Message() const;
    QString Path;
    QString Reason;
};

// A template is a few lines of a letter; a larger one is no template.
inline constexpr qsizetype MaxTemplateFileSize = 16 * 1024 * 1024;

// The text of s2.sys or s3.sys as the message gets it: the bytes before the
// first NUL, each line end (CR LF, lone CR, lone LF) as one LF. The set-up
// window shows this text and the message is made of its lines
// (TemplateLines), so what the window shows is what is sent. Throws
// TemplateFileError when the file cannot be opened or read.
QByteArray ReadTemplateText(const QString& path);

// The same rules for text in memory.
QByteArray TemplateText(QByteArrayView bytes);

// Writes a text as ReadTemplateText reads it back: LF between lines becomes
// CR LF, a final line end only when the text ends with one. The file is
// replaced whole or left as it was: Saved, or WriteFailed with the system's
// reason.
SaveResult WriteTemplateText(const QString& path, QByteArrayView text);

// The lines of a template file (TemplateLines of ReadTemplateText). Throws
// TemplateFileError when it cannot be opened or read.
QByteArrayList ReadTemplateLines(const QString& path);

// The 18 characters of a grid row: each cell's digit (0 for an empty cell)
// followed by a space.
QByteArray GridLine(const Digits& grid, int row);

// Replaces target with the message text: the lines of s2.sys, the nine grid
// lines of grid, the lines of s3.sys. Throws TemplateFileError when a template
// cannot be opened; target is then empty (s2.sys) or holds the lines of s2.sys
// (s3.sys).
void ComposeMailText(QByteArrayList& target, const TemplatePaths& paths, const Digits& grid);
