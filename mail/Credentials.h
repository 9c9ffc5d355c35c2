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
// desktop keyring, tests put their own in its place. No call waits: done
// gets the answer once, on this thread, unless context is gone by then; a
// backend that has the answer at hand gives it from inside the call.
class SecretBackend {
public:
    using Answer = std::function<void(const SecretResult&)>;

    virtual ~SecretBackend() = default;
    virtual void ReadLater(const QString& key, QObject* context, Answer done) = 0;
    virtual void WriteLater(const QString& key, const QString& secret, QObject* context,
                            Answer done) = 0;
    virtual void RemoveLater(const QString& key, QObject* context, Answer done) = 0;
};

// The desktop keyring (Secret Service or KWallet) through QtKeychain. The
// insecure fallback stays off, so a secret is never written to a file. A
// job's answer counts for at most TimeoutMs (long enough for the user to
// answer the keyring's own unlock prompt), then it counts as failed. Every
// call returns at once; a write or removal goes on when its asker is gone.
class KeychainBackend : public SecretBackend {
public:
    explicit KeychainBackend(QString service = QStringLiteral("Gridmere"));
    void ReadLater(const QString& key, QObject* context, Answer done) override;
    void WriteLater(const QString& key, const QString& secret, QObject* context,
                    Answer done) override;
    void RemoveLater(const QString& key, QObject* context, Answer done) override;

    int TimeoutMs = 60000;

private:
    QString Service;
};

// The mail password, kept in the keyring under the mail host and user name.
// A password set in this run is also held in memory until the program ends:
// a send started before the keyring has stored it uses it, and when the
// keyring cannot be reached it is the only copy, which the result says, for
// the user to be told. Nothing is ever written in clear.
class CredentialStore {
public:
    CredentialStore(); // the desktop keyring
    explicit CredentialStore(std::unique_ptr<SecretBackend> backend);

    // The password for host and user, or empty when none is kept, without
    // waiting: done gets it once, on this thread, unless context is gone by
    // then; from inside this call when the answer is at hand.
    void ReadPassword(const QString& host, const QString& user, QObject* context,
                      std::function<void(const QString&)> done);

    // Puts another backend in place of the desktop keyring (tests do).
    void ReplaceBackend(std::unique_ptr<SecretBackend> backend) { Backend = std::move(backend); }

    // Holds the password at once, then starts storing a non-empty one in
    // the keyring or removing the entry for an empty one; done gets the
    // outcome as ReadPassword gets its answer: Saved; PasswordNotKept when
    // the keyring failed and the password is held in memory only, with the
    // message for the user that says so and why; KeyringUnavailable when a
    // removal failed and the entry may remain, with the keyring's reason.
    void SetPasswordLater(const QString& host, const QString& user, const QString& password,
                          QObject* context, std::function<void(const SaveResult&)> done);

    // The keyring entry's key: the user name percent-encoded, "@", the host,
    // so that no two pairs of host and user name share a key.
    static QString EntryKey(const QString& host, const QString& user);

private:
    std::unique_ptr<SecretBackend> Backend;
    QHash<QString, QString> InMemory; // passwords set this run, the newest for their key
};
