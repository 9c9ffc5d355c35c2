// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailTestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

SendResult SendMail(const MailHeader& header, const QList<QByteArray>& body,
                    const SmtpSettings& settings, const QDateTime& date) {
    std::variant<SmtpJob, SendResult> prepared = PrepareMail(header, body, settings, date);
    if (const auto* refusal = std::get_if<SendResult>(&prepared))
        return *refusal;
    SmtpClient client(settings);
    QEventLoop loop;
    SendResult result;
    QObject::connect(&client, &SmtpClient::Finished, &loop, [&](const SendResult& end) {
        result = end;
        loop.quit();
    });
    client.Start(std::get<SmtpJob>(std::move(prepared)));
    loop.exec();
    return result;
}

QByteArray RunScript(const QString& script, const QByteArray& input, const QStringList& arguments) {
    QProcess process;
    process.start(PythonPath(), QStringList{ScriptPath(script)} + arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << script.toStdString();
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000)) << script.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

ServerProcess::ServerProcess(const QString& script, const QStringList& arguments) {
    Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process.start(PythonPath(), QStringList{ScriptPath(script)} + arguments);
    if (!Process.waitForStarted(10000))
        return;
    while (!Process.canReadLine() && Process.waitForReadyRead(15000)) {
    }
    ListenPort = Process.readLine().trimmed().toUShort();
}

ServerProcess::~ServerProcess() {
    if (Process.state() != QProcess::NotRunning) {
        Process.kill(); // SIGKILL to this one child, by its PID
        Process.waitForFinished(5000);
    }
}

QByteArray ServerProcess::Finish(int timeoutMs) {
    Process.waitForFinished(timeoutMs);
    return Process.readAllStandardOutput();
}

SecretResult MemoryBackend::Read(const QString& key) {
    if (Failing)
        return {SecretResult::Failed, {}, QStringLiteral("No keyring here")};
    if (!Table->contains(key))
        return {SecretResult::NotFound, {}, {}};
    return {SecretResult::Ok, Table->value(key), {}};
}

SecretResult MemoryBackend::Write(const QString& key, const QString& secret) {
    if (Failing)
        return {SecretResult::Failed, {}, QStringLiteral("No keyring here")};
    Table->insert(key, secret);
    return {SecretResult::Ok, {}, {}};
}

SecretResult MemoryBackend::Remove(const QString& key) {
    if (Failing)
        return {SecretResult::Failed, {}, QStringLiteral("No keyring here")};
    return {Table->remove(key) ? SecretResult::Ok : SecretResult::NotFound, {}, {}};
}

namespace {

// Runs start with a fresh asker and waits for what it hands to its answer.
template <typename T>
T Awaited(const std::function<void(QObject*, std::function<void(const T&)>)>& start) {
    QObject asker;
    std::optional<T> answer;
    start(&asker, [&answer](const T& value) { answer = value; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 15000)) << "no answer";
    return answer.value_or(T());
}

} // namespace

QString PasswordNow(CredentialStore& store, const QString& host, const QString& user) {
    return Awaited<QString>([&](QObject* asker, std::function<void(const QString&)> done) {
        store.ReadPassword(host, user, asker, std::move(done));
    });
}

SaveResult SetPasswordNow(CredentialStore& store, const QString& host, const QString& user,
                          const QString& password) {
    return Awaited<SaveResult>([&](QObject* asker, std::function<void(const SaveResult&)> done) {
        store.SetPasswordLater(host, user, password, asker, std::move(done));
    });
}

std::optional<MailHeader> ReadMailHeaderNow(const QString& path, CredentialStore& store) {
    std::optional<MailHeader> header = ReadMailHeaderFile(path);
    if (header && header->Password.isEmpty())
        header->Password = PasswordNow(store, header->MailHost, header->UserName);
    return header;
}

MailHeaderSaveResult WriteMailHeaderNow(const QString& path, const MailHeader& header,
                                        CredentialStore& store) {
    SaveResult password =
        Awaited<SaveResult>([&](QObject* asker, std::function<void(const SaveResult&)> done) {
            StoreMailHeaderPassword(header, store, asker, std::move(done));
        });
    return {WriteMailHeaderFile(path, header), std::move(password)};
}

const TestAuthority& TestAuthority::Shared() {
    static const TestAuthority authority;
    return authority;
}

bool TestAuthority::Run(const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(Dir.path());
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    const bool done = openssl.waitForFinished(30000) &&
                      openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    EXPECT_TRUE(done) << arguments.join(' ').toStdString() << ": "
                      << openssl.readAll().toStdString();
    return done;
}

TestAuthority::TestAuthority() {
    const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                               "-nodes"};
    Made = Run(QStringList{"req", "-x509"} + ecKey +
               QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                           "/CN=Gridmere Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                           "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    Made = Made && QDir(Dir.path()).mkdir(QStringLiteral("trusted")) &&
           QFile::copy(AuthorityFile(), AuthorityFolder() + QStringLiteral("/ca.pem"));
    const std::pair<QString, QByteArray> servers[] = {
        {"good", "subjectAltName=IP:127.0.0.1,DNS:localhost\n"},
        {"wrongname", "subjectAltName=DNS:mail.example.org\n"},
    };
    for (const auto& [name, names] : servers) {
        QFile extensions(Dir.filePath(name + ".ext"));
        Made = Made && extensions.open(QIODevice::WriteOnly) &&
               extensions.write(names +
                                "extendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n") > 0;
        extensions.close();
        Made = Made &&
               Run(QStringList{"req", "-new"} + ecKey +
                   QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj",
                               "/CN=" + name}) &&
               Run({"x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile",
                    name + ".ext"});
    }
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : Name(name), Old(qgetenv(name)), WasSet(qEnvironmentVariableIsSet(name)) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (WasSet)
        qputenv(Name, Old);
    else
        qunsetenv(Name);
}
