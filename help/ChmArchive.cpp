// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmArchive.h"

#include "ChmMemorySystem.h"
#include "HelpBrowser.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <memory>

namespace {

const QString SystemObject = QStringLiteral("/#SYSTEM");

// {7C01FD11-7BAA-11D0-9E0C-00A0C922E6EC}, as stored at this offset.
constexpr qsizetype HeaderGuid2Offset = 0x28;
constexpr char HeaderGuid2[16] = {'\x11', '\xFD', '\x01', '\x7C', '\xAA', '\x7B', '\xD0', '\x11',
                                  '\x9E', '\x0C', '\x00', '\xA0', '\xC9', '\x22', '\xE6', '\xEC'};

struct DecompressorDeleter {
    void operator()(mschm_decompressor* decompressor) const {
        mspack_destroy_chm_decompressor(decompressor);
    }
};
using Decompressor = std::unique_ptr<mschm_decompressor, DecompressorDeleter>;

// Whether [offset, offset + length) lies within [0, size), without overflow.
bool WithinRange(qint64 offset, qint64 length, qint64 size) {
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

} // namespace

bool ChmArchive::Open(const QString& fileName, QString* errorText) {
    Close();
    // One byte more than allowed shows OpenData that the file is too large.
    const RegularFileResult read = ReadRegularFile(fileName, MaxHelpFileSize + 1);
    if (read.Kind == RegularFileKind::NotRegular || read.Kind == RegularFileKind::Unreadable) {
        *errorText = read.Reason;
        LastError = ChmOpenError::Unreadable;
        return false;
    }
    return OpenData(read.Bytes, fileName, errorText);
}

bool ChmArchive::OpenData(const QByteArray& data, const QString& fileName, QString* errorText) {
    Close();
    OpenFileName = fileName;
    FileData = data;
    // Every compiled HTML help file starts with this signature; a file without
    // it is some other file, not a damaged help file.
    if (!FileData.startsWith("ITSF"))
        return Fail(ChmOpenError::Unreadable, errorText);
    if (FileData.size() > MaxHelpFileSize)
        return Fail(ChmOpenError::Damaged, errorText);
    // The second of the two GUIDs in the header carries no information, but
    // libmspack refuses a file whose GUID is not the one it knows, and chmcmd,
    // which compiles our help file, writes the first GUID there again.
    if (FileData.size() >= HeaderGuid2Offset + qsizetype(sizeof(HeaderGuid2)))
        FileData.replace(HeaderGuid2Offset, sizeof(HeaderGuid2), HeaderGuid2, sizeof(HeaderGuid2));
    if (!ReadDirectory(errorText) || !CheckOwnObjects(errorText))
        return false;
    Opened = true;
    return true;
}

bool ChmArchive::Fail(ChmOpenError error, QString* errorText) {
    const QString fileName = QDir::toNativeSeparators(OpenFileName);
    Close();
    LastError = error;
    *errorText = error == ChmOpenError::Damaged
                     ? QCoreApplication::translate("ChmArchive", "The help file %1 is damaged.")
                           .arg(fileName)
                     : QCoreApplication::translate("ChmArchive",
                                                   "The file is not a compiled HTML help file");
    return false;
}

void ChmArchive::Close() {
    Opened = false;
    LastError = ChmOpenError::None;
    OpenFileName.clear();
    FileData.clear();
    Section1.clear();
    Objects.clear();
    Paths.clear();
    SystemTitle.clear();
    SystemDefaultTopic.clear();
    SystemContentsFile.clear();
    SystemIndexFile.clear();
}

// libmspack lists the directory, then decompresses the compressed section
// once, from its start to the end of the last object in it that keeps within
// MaxHelpSectionSize. Reading objects one by one instead would restart the
// decompression at every object whose reset table entry is damaged: a file
// of many objects would cost their number times the section. The library's
// index search (fast_find) is never used; see ChmMemorySystem::OpenFile.
bool ChmArchive::ReadDirectory(QString* errorText) {
    int selfTest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selfTest);
    ChmMemorySystem system(FileData, MaxHelpLibraryMemory);
    const Decompressor decompressor(
        selfTest == MSPACK_ERR_OK ? mspack_create_chm_decompressor(&system) : nullptr);
    if (!decompressor)
        return Fail(ChmOpenError::Damaged, errorText);
    mschmd_header* header = decompressor->open(decompressor.get(), "help file");
    if (header == nullptr)
        return Fail(ChmOpenError::Damaged, errorText);
    const auto closeHeader = qScopeGuard([&] { decompressor->close(decompressor.get(), header); });

    const qint64 fileSize = FileData.size();
    const qint64 section0 = header->sec0.offset;
    qint64 section1End = 0;
    qsizetype count = 0;
    for (const mschmd_file* list : {header->files, header->sysfiles}) {
        for (const mschmd_file* file = list; file != nullptr; file = file->next) {
            if (++count > MaxHelpObjects)
                return Fail(ChmOpenError::Damaged, errorText);
            const QString path = QString::fromUtf8(file->filename);
            const QString key = path.toLower();
            if (Objects.contains(key))
                continue;
            Object object;
            object.Compressed = file->section->id == 1;
            object.Offset = file->offset;
            object.Length = file->length;
            if (object.Length > MaxHelpObjectSize) {
                object.Readable = false;
            } else if (object.Compressed) {
                object.Readable = WithinRange(object.Offset, object.Length, MaxHelpSectionSize);
                if (object.Readable)
                    section1End = std::max(section1End, object.Offset + object.Length);
            } else {
                object.Readable = WithinRange(section0, 0, fileSize) &&
                                  WithinRange(object.Offset, object.Length, fileSize - section0);
                if (object.Readable)
                    object.Offset += section0;
            }
            Objects.insert(key, object);
            if (list == header->files)
                Paths.append(path);
        }
    }

    if (section1End > 0) {
        system.SetOutput(&Section1, section1End);
        mschmd_file whole{};
        whole.section = &header->sec1.base;
        whole.offset = 0;
        whole.length = section1End;
        whole.filename = const_cast<char*>("compressed section");
        // An error leaves the section short of an object: checked below.
        decompressor->extract(decompressor.get(), &whole, "compressed section");
        system.SetOutput(nullptr, 0);
    }
    if (!system.WithinBudget())
        return Fail(ChmOpenError::Damaged, errorText);
    // A sound file's compressed section decompresses as far as the objects in
    // it reach; one that stops short has lost the objects after the fault.
    for (const Object& object : std::as_const(Objects))
        if (object.Compressed && object.Readable && object.Offset + object.Length > Section1.size())
            return Fail(ChmOpenError::Damaged, errorText);
    return true;
}

// A help file without its own system object, or that names its contents but
// cannot give them, is damaged: the window would open empty without saying why.
bool ChmArchive::CheckOwnObjects(QString* errorText) {
    // Every help compiler writes "/#SYSTEM" (the format's version, the
    // language, the title): a directory without it is not the one written.
    const std::optional<QByteArray> system = Read(SystemObject);
    if (!system)
        return Fail(ChmOpenError::Damaged, errorText);
    ReadSystemObject(*system);
    if (!SystemContentsFile.isEmpty()) {
        const QString contents = HelpObjectPath(HelpUrl(SystemContentsFile));
        if (Contains(contents) && !Read(contents))
            return Fail(ChmOpenError::Damaged, errorText);
    }
    return true;
}

std::optional<QByteArray> ChmArchive::Read(const QString& objectPath) const {
    const auto found = Objects.constFind(objectPath.toLower());
    if (found == Objects.cend() || !found->Readable)
        return std::nullopt;
    const QByteArray& source = found->Compressed ? Section1 : FileData;
    return source.mid(found->Offset, found->Length);
}

bool ChmArchive::Contains(const QString& objectPath) const {
    return Objects.contains(objectPath.toLower());
}

QStringList ChmArchive::ObjectPaths() const {
    QStringList paths;
    for (const QString& path : Paths) {
        const bool ownObject = path.startsWith(u"/#") || path.startsWith(u"/$") ||
                               path.startsWith(u"::") || path.endsWith(u'/');
        if (!ownObject)
            paths.append(path);
    }
    return paths;
}

// "/#SYSTEM" starts with a 4-byte version, followed by records of a 2-byte
// code, a 2-byte data length and the data, all little-endian. The texts used
// here are null-terminated: code 0 names the contents file, 1 the index file,
// 2 the default topic and 3 the title.
void ChmArchive::ReadSystemObject(const QByteArray& system) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(system.constData());
    const qsizetype size = system.size();
    qsizetype pos = 4;
    while (pos + 4 <= size) {
        const int code = bytes[pos] | (bytes[pos + 1] << 8);
        const qsizetype length = bytes[pos + 2] | (bytes[pos + 3] << 8);
        pos += 4;
        if (pos + length > size)
            break;
        const QByteArray data = system.mid(pos, length);
        const QString text = QString::fromLatin1(data.left(data.indexOf('\0')));
        switch (code) {
        case 0:
            SystemContentsFile = text;
            break;
        case 1:
            SystemIndexFile = text;
            break;
        case 2:
            SystemDefaultTopic = text;
            break;
        case 3:
            SystemTitle = text;
            break;
        default:
            break;
        }
        pos += length;
    }
}
