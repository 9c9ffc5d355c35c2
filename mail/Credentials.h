// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QObject;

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
    using Answer = std::function<void(const SecretResult&)>;

    virtual ~SecretBackend() = default;
    virtual SecretResult Read(const QString& key) = 0;
    virtual SecretResult Write(const QString& key, const QString& secret) = 0;
    virtual SecretResult Remove(const QString& key) = 0;

    // Reads without waiting: done gets the answer once, on this thread, unless
    // context is gone by then. This one answers from Read, before it returns.
    virtual void ReadLater(const QString& key, QObject* context, Answer done);
};

// The desktop keyring (Secret Service or KWallet) through QtKeychain. The
// insecure fallback stays off, so a secret is never written to a file. A
// job's answer counts for at most TimeoutMs (long enough for the user to
// answer the keyring's own unlock prompt), then it counts as failed.
// ReadLater returns at once; Read, Write and Remove wait in a local event
// loop that takes no user input.
class KeychainBackend : public SecretBackend {
public:
    explicit KeychainBackend(QString service = QStringLiteral("Gridmere"));
    SecretResult Read(const QString& key) override;
    SecretResult Write(const QString& key, const QString& secret) override;
    SecretResult Remove(const QString& key) override;
    void ReadLater(const QString& key, QObject* context, Answer done) override;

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

    // The same without waiting: done gets the password once, on this thread,
    // unless context is gone by then; from inside this call when the answer
    // is at hand.
    void ReadPassword(const QString& host, const QString& user, QObject* context,
                      std::function<void(const QString&)> done);

    // Puts another backend in place of the desktop keyring (tests do).
    void ReplaceBackend(std::unique_ptr<SecretBackend> backend) { Backend = std::move(backend); }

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
