// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"

#include <QString>

#include <optional>

class CredentialStore;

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

// Longest value a line of s1.sys yields; the rest of a longer line is skipped.
inline constexpr int MailHeaderLineLimit = 260;

// The most of s1.sys that is read: six lines of at most 260 characters need
// far less, and a longer file is read only this far.
inline constexpr qsizetype MaxMailHeaderFileSize = 1024 * 1024;

// Reads s1.sys as it stands, the password being line 3 itself. A line ends
// at LF or CR LF, lines past the end of the file are empty. A lone CR or a
// NUL inside a line becomes a space, as writing would make it: the host and
// user name then name the same keyring entry when read and when saved.
// Nothing when the file cannot be opened or is no regular file (a FIFO put
// there must not hang the send).
std::optional<MailHeader> ReadMailHeaderFile(const QString& path);

// ReadMailHeaderFile, then an empty line 3 means the password kept in the
// store for the host and user name.
std::optional<MailHeader> ReadMailHeader(const QString& path, CredentialStore& store);

// What saving the header did, in two parts, since both can fail: the file
// (Saved, or WriteFailed with the system's reason) and the keyring's outcome
// for the password (as CredentialStore::SetPassword gives it).
struct MailHeaderSaveResult {
    SaveResult File;
    SaveResult Password;

    bool Saved() const { return File.Saved() && Password.Saved(); }
};

// Stores the password (or removes it when empty), then writes s1.sys with
// CR LF line ends and an empty line 3; a line break or NUL inside a value is
// written as a space, so every value stays on its own line, and the keyring
// key is made from the values as written. The file is replaced whole or left
// as it was; the password is stored whatever becomes of the file.
MailHeaderSaveResult WriteMailHeader(const QString& path, const MailHeader& header,
                                     CredentialStore& store);
