// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChmArchive.h"

#include <QCoreApplication>
#include <QFile>

#include <chm_lib.h>

namespace {

// Help pages and pictures are small; anything near this size means a damaged
// file, whose stated lengths must not drive an allocation.
constexpr LONGUINT64 MaxObjectSize = 64 * 1024 * 1024;

int CollectPath(chmFile*, chmUnitInfo* unit, void* context) {
    const QString path = QString::fromUtf8(unit->path);
    const bool ownObject = path.startsWith(u"/#") || path.startsWith(u"/$") ||
                           path.startsWith(u"::") || path.endsWith(u'/');
    if (!ownObject)
        static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

ChmArchive::~ChmArchive() {
    Close();
}

bool ChmArchive::Open(const QString& fileName, QString* errorText) {
    Close();
    // libchm gives no reason for a failure, so the file system is asked first.
    QFile probe(fileName);
    if (!probe.open(QIODevice::ReadOnly)) {
        *errorText = probe.errorString();
        return false;
    }
    probe.close();
    File = chm_open(QFile::encodeName(fileName).constData());
    if (File == nullptr) {
        *errorText =
            QCoreApplication::translate("ChmArchive", "The file is not a compiled HTML help file");
        return false;
    }
    OpenFileName = fileName;
    ReadSystemObject();
    return true;
}

void ChmArchive::Close() {
    if (File != nullptr) {
        chm_close(File);
        File = nullptr;
    }
    OpenFileName.clear();
    SystemTitle.clear();
    SystemDefaultTopic.clear();
    SystemContentsFile.clear();
    SystemIndexFile.clear();
}

std::optional<QByteArray> ChmArchive::Read(const QString& objectPath) const {
    chmUnitInfo unit;
    if (File == nullptr ||
        chm_resolve_object(File, objectPath.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > MaxObjectSize)
        return std::nullopt;
    QByteArray data(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    if (unit.length == 0)
        return data;
    const LONGINT64 got = chm_retrieve_object(
        File, &unit, reinterpret_cast<unsigned char*>(data.data()), 0, unit.length);
    if (got != static_cast<LONGINT64>(unit.length))
        return std::nullopt;
    return data;
}

QStringList ChmArchive::ObjectPaths() const {
    QStringList paths;
    if (File != nullptr)
        chm_enumerate(File, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectPath, &paths);
    return paths;
}

// "/#SYSTEM" starts with a 4-byte version, followed by records of a 2-byte
// code, a 2-byte data length and the data, all little-endian. The texts used
// here are null-terminated: code 0 names the contents file, 1 the index file,
// 2 the default topic and 3 the title.
void ChmArchive::ReadSystemObject() {
    const std::optional<QByteArray> system = Read(QStringLiteral("/#SYSTEM"));
    if (!system)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(system->constData());
    const qsizetype size = system->size();
    qsizetype pos = 4;
    while (pos + 4 <= size) {
        const int code = bytes[pos] | (bytes[pos + 1] << 8);
        const qsizetype length = bytes[pos + 2] | (bytes[pos + 3] << 8);
        pos += 4;
        if (pos + length > size)
            break;
        const QByteArray data = system->mid(pos, length);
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
