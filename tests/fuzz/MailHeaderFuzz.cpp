// SPDX-License-Identifier: GPL-3.0-or-later
// s1.sys with any bytes: six values, none with a line feed, each line read
// whole; saved and read again they come back as they were read, with line
// breaks and NULs as the spaces that saving puts in their place, and the
// password found again in the keyring.

#include "FuzzCheck.h"
#include "MailHeader.h"
#include "MailTestSupport.h"
#include "ScratchFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

std::array<QString*, 6> Values(MailHeader& header) {
    return {&header.MailHost,   &header.UserName, &header.Password,
            &header.Recipients, &header.Sender,   &header.Subject};
}

QString AsSaved(QString value) {
    for (QChar& c : value)
        if (c == u'\r' || c == u'\n' || c.isNull())
            c = u' ';
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QTemporaryDir& folder = ScratchFolder();
    static const QString readPath = folder.filePath(QStringLiteral("s1.sys"));
    static const QString savedPath = folder.filePath(QStringLiteral("saved.sys"));
    {
        QFile file(readPath);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    QHash<QString, QString> keyring;
    const std::unique_ptr<CredentialStore> store = MemoryStore(&keyring);
    std::optional<MailHeader> header = ReadMailHeaderNow(readPath, *store);
    FUZZ_CHECK(header.has_value());
    for (const QString* value : Values(*header))
        FUZZ_CHECK(!value->contains(u'\n'));

    FUZZ_CHECK(WriteMailHeaderNow(savedPath, *header, *store).Saved());
    std::optional<MailHeader> saved = ReadMailHeaderNow(savedPath, *store);
    FUZZ_CHECK(saved.has_value());
    const std::array<QString*, 6> before = Values(*header), after = Values(*saved);
    constexpr std::size_t password = 2; // kept in the keyring, never in the file
    for (std::size_t i = 0; i < before.size(); ++i)
        if (i != password)
            FUZZ_CHECK(*after[i] == AsSaved(*before[i]));
    // The keyring entry is keyed by the host and user name as they were read,
    // so the password is checked only where saving leaves those unchanged.
    if (AsSaved(header->MailHost) == header->MailHost &&
        AsSaved(header->UserName) == header->UserName)
        FUZZ_CHECK(saved->Password == header->Password);
    return 0;
}
