#include "MailTestSupport.h"

#include <gtest/gtest.h>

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
