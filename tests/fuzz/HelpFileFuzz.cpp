// SPDX-License-Identifier: GPL-3.0-or-later
// Whole help files on any bytes, read as the help window reads them: opened,
// or refused with a reason; when opened, every object it lists reads whole
// or not at all, and within the size limit.

#include "ChmArchive.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ChmArchive archive;
    QString reason;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!archive.OpenData(bytes, QStringLiteral("fuzz.chm"), &reason)) {
        FUZZ_CHECK(!archive.IsOpen());
        FUZZ_CHECK(archive.Error() != ChmOpenError::None);
        FUZZ_CHECK(!reason.isEmpty());
        return 0;
    }
    FUZZ_CHECK(archive.Error() == ChmOpenError::None);
    if (archive.Contains(QStringLiteral("/#SYSTEM")))
        FUZZ_CHECK(archive.Read(QStringLiteral("/#SYSTEM")).has_value());
    for (const QString& path : archive.ObjectPaths()) {
        FUZZ_CHECK(archive.Contains(path));
        if (const std::optional<QByteArray> object = archive.Read(path))
            FUZZ_CHECK(object->size() <= MaxHelpObjectSize);
    }
    return 0;
}
