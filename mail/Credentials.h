// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"

#include <QHash>
#include <QString>

#include <memory>

// What a secret backend answered. NotFound is a normal answer, not a failure.
struct SecretResult {
    enum Status { Ok, NotFound, Failed };
    Status State = Failed;
    QString Value;     // the secret, for a successful read
    QString ErrorText; // the backend's own words, for Failed
};

// A place that keeps secrets under a key; the program's one backend is the
// desktop keyring, tests put their own in its place.
class SecretBackend {
public:
    virtual ~SecretBackend() = default;
    virtual SecretResult Read(const QString& key) = 0;
    virtual SecretResult Write(const QString& key, const QString& secret) = 0;
    virtual SecretResult Remove(const QString& key) = 0;
};

// The desktop keyring (Secret Service or KWallet) through QtKeychain. The
// insecure fallback stays off, so a secret is never written to a file. Each
// call waits for its job in a local event loop, at most TimeoutMs (long
// enough for the user to answer the keyring's own unlock prompt).
class KeychainBackend : public SecretBackend {
public:
    explicit KeychainBackend(QString service = QStringLiteral("Gridmere"));
    SecretResult Read(const QString& key) override;
    SecretResult Write(const QString& key, const QString& secret) override;
    SecretResult Remove(const QString& key) override;

    int TimeoutMs = 60000;

private:
    QString Service;
};

// The mail password, kept in the keyring under the mail host and user name.
// When the keyring cannot be reached a stored password is kept in memory for
// the rest of the run instead, and the result says so, for the user to be
// told; nothing is ever written in clear.
class CredentialStore {
public:
    CredentialStore(); // the desktop keyring
    explicit CredentialStore(std::unique_ptr<SecretBackend> backend);

    // The password for host and user, or empty when none is kept.
    QString Password(const QString& host, const QString& user);

    // Stores a non-empty password, removes the entry for an empty one.
    // Saved; PasswordNotKept when the keyring failed and the password is held
    // in memory only, with the message for the user that says so and why;
    // KeyringUnavailable when a removal failed and the entry may remain, with
    // the keyring's reason.
    SaveResult SetPassword(const QString& host, const QString& user, const QString& password);

    // The keyring entry's key: the user name percent-encoded, "@", the host,
    // so that no two pairs of host and user name share a key.
    static QString EntryKey(const QString& host, const QString& user);

private:
    std::unique_ptr<SecretBackend> Backend;
    QHash<QString, QString> InMemory; // passwords the keyring refused this run
};
