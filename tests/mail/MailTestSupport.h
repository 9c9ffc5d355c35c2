// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Credentials.h"
#include "MailHeader.h"
#include "Recipients.h"
#include "SendMail.h"
#include "SmtpClient.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Python with aiosmtpd (Debian's), and the folder of the helper scripts.
inline QString PythonPath() {
    return QStringLiteral(GRIDMERE_TEST_PYTHON);
}
inline QString ScriptPath(const QString& name) {
    return QStringLiteral(MAIL_TEST_DIR "/") + name;
}

// Runs a helper script with `input` on its standard input; its standard output.
QByteArray RunScript(const QString& script, const QByteArray& input,
                     const QStringList& arguments = {});

// A server script started on a free port of 127.0.0.1, stopped (by its PID)
// when the object goes.
class ServerProcess {
public:
    ServerProcess(const QString& script, const QStringList& arguments);
    ~ServerProcess();
    quint16 Port() const { return ListenPort; }
    // Waits for the script to end by itself; everything it printed after the port.
    QByteArray Finish(int timeoutMs = 10000);

private:
    QProcess Process;
    quint16 ListenPort = 0;
};

// A throw-away certificate authority, made with openssl once per test
// program, and two server certificates it signed: "good" for 127.0.0.1 and
// localhost, "wrongname" for mail.example.org only. Trusted only where a
// test names its file in SSL_CERT_FILE.
class TestAuthority {
public:
    static const TestAuthority& Shared();
    bool Ready() const { return Made; }
    QString AuthorityFile() const { return Dir.filePath(QStringLiteral("ca.pem")); }
    QString CertificateFile(const QString& name) const { return Dir.filePath(name + ".pem"); }
    QString KeyFile(const QString& name) const { return Dir.filePath(name + ".key"); }
    // A folder that holds the authority's certificate and nothing else.
    QString AuthorityFolder() const { return Dir.filePath(QStringLiteral("trusted")); }

private:
    TestAuthority();
    bool Run(const QStringList& arguments);
    QTemporaryDir Dir;
    bool Made = false;
};

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();

private:
    const char* Name;
    QByteArray Old;
    bool WasSet;
};

// One whole attempt as the Send command makes it: PrepareMail, then the
// client in a local event loop until it reports the end.
SendResult SendMail(const MailHeader& header, const QList<QByteArray>& body,
                    const SmtpSettings& settings = {},
                    const QDateTime& date = QDateTime::currentDateTime());

// Secrets kept in a table, answered from inside each call; Failing makes
// every call fail as an unreachable keyring does.
class MemoryBackend : public SecretBackend {
public:
    explicit MemoryBackend(QHash<QString, QString>* table, bool failing = false)
        : Table(table), Failing(failing) {}
    SecretResult Read(const QString& key);
    SecretResult Write(const QString& key, const QString& secret);
    SecretResult Remove(const QString& key);
    void ReadLater(const QString& key, QObject*, Answer done) override { done(Read(key)); }
    void WriteLater(const QString& key, const QString& secret, QObject*, Answer done) override {
        done(Write(key, secret));
    }
    void RemoveLater(const QString& key, QObject*, Answer done) override { done(Remove(key)); }

private:
    QHash<QString, QString>* Table;
    bool Failing;
};

inline std::unique_ptr<CredentialStore> MemoryStore(QHash<QString, QString>* table,
                                                    bool failing = false) {
    return std::make_unique<CredentialStore>(std::make_unique<MemoryBackend>(table, failing));
}

// The store's answers, waited for (at most 15 s, for a real keyring).
QString PasswordNow(CredentialStore& store, const QString& host, const QString& user);
SaveResult SetPasswordNow(CredentialStore& store, const QString& host, const QString& user,
                          const QString& password);

// s1.sys as the set-up window shows it once the store has answered: line 3,
// or the store's password when that is empty.
std::optional<MailHeader> ReadMailHeaderNow(const QString& path, CredentialStore& store);

// Both parts of saving the header as the set-up window does, the keyring's
// outcome waited for.
struct MailHeaderSaveResult {
    SaveResult File;
    SaveResult Password;

    bool Saved() const { return File.Saved() && Password.Saved(); }
};
MailHeaderSaveResult WriteMailHeaderNow(const QString& path, const MailHeader& header,
                                        CredentialStore& store);

// Readable test failures.
inline void PrintTo(SendKind kind, std::ostream* os) {
    static const char* const Names[] = {"Sent",
                                        "Cancelled",
                                        "InvalidValue",
                                        "BadHost",
                                        "NoSender",
                                        "NoRecipient",
                                        "BadAddress",
                                        "NonAsciiAddress",
                                        "HostNotFound",
                                        "ConnectionRefused",
                                        "Timeout",
                                        "ConnectionLost",
                                        "TlsNotOffered",
                                        "TlsFailed",
                                        "CertificateUntrusted",
                                        "AuthNotOffered",
                                        "AuthRefused",
                                        "SenderRefused",
                                        "RecipientRefused",
                                        "MessageRefused",
                                        "ClientRefused",
                                        "MailRefused",
                                        "Unconfirmed",
                                        "ProtocolError"};
    *os << Names[static_cast<int>(kind)];
}
inline void PrintTo(const MailAddress& address, std::ostream* os) {
    *os << '(' << address.Name.toStdString() << ", " << address.Address.toStdString() << ')';
}
