// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"
#include "TemplateFiles.h"

#include <QByteArrayList>
#include <QString>

#include <stdexcept>

// A template that cannot be opened. what() is "Cannot open file " and the
// full path, in the local 8-bit encoding; Message() gives the same as text.
class TemplateFileError : public std::runtime_error {
public:
    explicit TemplateFileError(const QString& path);
    QString Message() const;
    QString Path;
};

// The lines of a template file (TemplateLines). Throws TemplateFileError when
// it cannot be opened or read.
QByteArrayList ReadTemplateLines(const QString& path);

// The 18 characters of a grid row: each cell's digit (0 for an empty cell)
// followed by a space.
QByteArray GridLine(const Digits& grid, int row);

// Replaces target with the message text: the lines of s2.sys, the nine grid
// lines of grid, the lines of s3.sys. Throws TemplateFileError when a template
// cannot be opened; target is then empty (s2.sys) or holds the lines of s2.sys
// (s3.sys).
void ComposeMailText(QByteArrayList& target, const TemplatePaths& paths, const Digits& grid);
