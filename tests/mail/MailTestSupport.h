#pragma once

#include "Credentials.h"
#include "Recipients.h"

#include <QByteArray>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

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

// Secrets kept in a table; Failing makes every call fail as an unreachable
// keyring does.
class MemoryBackend : public SecretBackend {
public:
    explicit MemoryBackend(QHash<QString, QString>* table, bool failing = false)
        : Table(table), Failing(failing) {}
    SecretResult Read(const QString& key) override;
    SecretResult Write(const QString& key, const QString& secret) override;
    SecretResult Remove(const QString& key) override;

private:
    QHash<QString, QString>* Table;
    bool Failing;
};

inline std::unique_ptr<CredentialStore> MemoryStore(QHash<QString, QString>* table,
                                                    bool failing = false) {
    return std::make_unique<CredentialStore>(std::make_unique<MemoryBackend>(table, failing));
}

// Readable test failures.
inline void PrintTo(const MailAddress& address, std::ostream* os) {
    *os << '(' << address.Name.toStdString() << ", " << address.Address.toStdString() << ')';
}
