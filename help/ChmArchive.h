// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

struct chmFile;

// A compiled HTML help file (CHM) opened read-only through libchm. Objects
// inside it are named by absolute paths such as "/index.html"; the format
// compares them without regard to letter case.
class ChmArchive {
public:
    ChmArchive() = default;
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    // Opens the file, closing any file opened before. On failure returns false
    // and puts the reason, in words for the user, into errorText.
    bool Open(const QString& fileName, QString* errorText);
    void Close();
    bool IsOpen() const { return File != nullptr; }
    QString FileName() const { return OpenFileName; }

    // The whole object, or nothing when it is missing, damaged or too large.
    std::optional<QByteArray> Read(const QString& objectPath) const;
    // The paths of the files the help project compiled in (no folders and
    // none of the format's own objects, which start with "#", "$" or "::").
    QStringList ObjectPaths() const;

    // Names given by the help project, read from the file's "/#SYSTEM" object.
    // Each is empty when the file does not say.
    QString Title() const { return SystemTitle; }
    QString DefaultTopic() const { return SystemDefaultTopic; }
    QString ContentsFile() const { return SystemContentsFile; }
    QString IndexFile() const { return SystemIndexFile; }

private:
    void ReadSystemObject();

    chmFile* File = nullptr;
    QString OpenFileName;
    QString SystemTitle;
    QString SystemDefaultTopic;
    QString SystemContentsFile;
    QString SystemIndexFile;
};
