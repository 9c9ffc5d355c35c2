// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>

// The full paths of the three mail templates, whatever the working directory.
struct TemplatePaths {
    QString MailHeaderPath; // s1.sys: the six header lines
    QString TextBeforePath; // s2.sys: the text before the grid
    QString TextAfterPath;  // s3.sys: the text after the grid
};

// Default contents of a missing template; every line ends in CR LF.
// s1.sys: five empty lines (host, user, password, recipient, sender), then the
// subject.
inline constexpr QByteArrayView DefaultMailHeader = "\r\n\r\n\r\n\r\n\r\nSudoku Entry\r\n";
inline constexpr QByteArrayView DefaultTextBefore =
    "Dear Sir,\r\n\r\nPlease find my solution:\r\n\r\n";
inline constexpr QByteArrayView DefaultTextAfter = "\r\nBest Regards,\r\n\r\n";

// The folder of the running executable, ending in its separator. Needs the
// application object.
QString ExecutableFolder();

// Where the templates live: the executable's folder when the user may write
// there (a build tree, a per-user install); otherwise, as in a system-wide
// install, the program's data folder in the user's home, created if missing.
// Ends in a separator. Needs the application object.
QString TemplateFolder();

// The paths of the files in folder, which ends in a separator.
TemplatePaths TemplatePathsIn(const QString& folder);

// Builds the paths in folder and writes the default contents of each template
// that cannot be opened for reading; one that opens is left untouched. A file
// that cannot be written stays missing, without a message: its readers report
// it. Called once at start-up with TemplateFolder().
TemplatePaths PrepareTemplateFiles(const QString& folder);

// A template's text as lines without their line ends. A NUL byte ends the
// text; a line ends at CR LF, a lone CR or a lone LF; a line end at the very
// end adds no empty line. Nothing is trimmed or converted.
QByteArrayList TemplateLines(QByteArrayView bytes);
