// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"

#include <QString>

#include <functional>
#include <optional>

class CredentialStore;
class QObject;

// The six values of s1.sys, one per line in this order. Line 3 of the file is
// always written empty: the password lives in the keyring.
struct MailHeader {
    QString MailHost;
    QString UserName;
    QString Password;
    QString Recipients;
    QString Sender;
    QString Subject;

    bool operator==(const MailHeader&) const = default;
};

// The most of s1.sys that is read: six values of any length the set-up
// window holds need far less, and a longer file is read only this far.
inline constexpr qsizetype MaxMailHeaderFileSize = 1024 * 1024;

// Reads s1.sys as it stands, the password being line 3 itself; when that is
// empty, the password is the one the credential store keeps for the host and
// user name. A line ends
// at LF or CR LF and is read whole, lines past the end of the file are empty. A lone CR or a
// NUL inside a line becomes a space, as writing would make it: the host and
// user name then name the same keyring entry when read and when saved.
// Nothing when the file cannot be opened or is no regular file (a FIFO put
// there must not hang the send).
std::optional<MailHeader> ReadMailHeaderFile(const QString& path);

// Writes s1.sys with CR LF line ends and an empty line 3; a line break or
// NUL inside a value is written as a space, so every value stays on its own
// line. The file is replaced whole or left as it was: Saved, or WriteFailed
// with the system's reason.
SaveResult WriteMailHeaderFile(const QString& path, const MailHeader& header);

// Starts storing the header's password (removing it when empty) under the
// host and user name as WriteMailHeaderFile writes them, so that reading the
// file finds it; done gets the keyring's outcome as
// CredentialStore::SetPasswordLater gives it.
void StoreMailHeaderPassword(const MailHeader& header, CredentialStore& store, QObject* context,
                             std::function<void(const SaveResult&)> done);
