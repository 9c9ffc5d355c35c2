// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

// Bounds on what one help file may cost. The shipped help file is some 60 KiB
// and decompresses to under 100 KiB; a contents of 200,000 entries, ten times
// any real one, takes 16 MB. Anything near these sizes means a damaged file,
// whose stated lengths must not drive an allocation.
constexpr qsizetype MaxHelpFileSize = 64 * 1024 * 1024;
constexpr qsizetype MaxHelpObjectSize = 64 * 1024 * 1024;
// The compressed section is decompressed once, up to this size: the bound on
// decompressed bytes and on the time spent decompressing.
constexpr qsizetype MaxHelpSectionSize = 64 * 1024 * 1024;
constexpr qsizetype MaxHelpObjects = 100000;
// All memory the decompression library asks for while it reads one file.
constexpr std::size_t MaxHelpLibraryMemory = 32 * 1024 * 1024;

// Why Open failed.
enum class ChmOpenError {
    None,
    // The file cannot be read, or is no compiled HTML help file at all.
    Unreadable,
    // It is a help file, but its structure is broken, its compressed section
    // does not decompress as far as its objects reach, or an object it names
    // as its own (the "/#SYSTEM" object, the contents) is missing or cannot
    // be read.
    Damaged,
};

// A compiled HTML help file (CHM) opened read-only. The whole file is read
// into memory when it is opened and its compressed section decompressed
// there, through libmspack, so that reading an object later only copies
// bytes. Objects inside it are named by absolute paths such as
// "/index.html"; the format compares them without regard to letter case.
class ChmArchive {
public:
    // Opens the file, closing any file opened before. On failure returns false,
    // puts the reason, in words for the user, into errorText, and Error() says
    // which kind of failure it was. A name that is no regular file (a FIFO,
    // a device) is refused unread, as Unreadable.
    bool Open(const QString& fileName, QString* errorText);
    // The same for a help file already in memory; fileName only names it.
    bool OpenData(const QByteArray& data, const QString& fileName, QString* errorText);
    void Close();
    bool IsOpen() const { return Opened; }
    QString FileName() const { return OpenFileName; }
    ChmOpenError Error() const { return LastError; }

    // The whole object, or nothing when it is missing, damaged or too large.
    std::optional<QByteArray> Read(const QString& objectPath) const;
    // Whether the file's directory names the object, readable or not.
    bool Contains(const QString& objectPath) const;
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
    // Where an object's bytes lie: in the file itself (section 0) or in the
    // decompressed section (section 1). Readable is false when the range lies
    // outside the section or breaks a size limit.
    struct Object {
        bool Compressed = false;
        qint64 Offset = 0;
        qint64 Length = 0;
        bool Readable = false;
    };

    bool Fail(ChmOpenError error, QString* errorText);
    bool ReadDirectory(QString* errorText);
    void ReadSystemObject(const QByteArray& system);
    bool CheckOwnObjects(QString* errorText);

    bool Opened = false;
    ChmOpenError LastError = ChmOpenError::None;
    QString OpenFileName;
    QByteArray FileData;
    // The compressed section as far as it could be decompressed.
    QByteArray Section1;
    // Objects by their path in lower case, and the paths as the file
    // lists them, in its order.
    QHash<QString, Object> Objects;
    QStringList Paths;
    QString SystemTitle;
    QString SystemDefaultTopic;
    QString SystemContentsFile;
    QString SystemIndexFile;
};
