#include "Credentials.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <qt6keychain/keychain.h>

namespace {

// Runs one QtKeychain job to its end and turns its outcome into a result.
SecretResult RunJob(QKeychain::Job& job, int timeoutMs) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job.start();
    timer.start(timeoutMs);
    if (!finished)
        loop.exec();

    SecretResult result;
    if (!finished) {
        result.ErrorText =
            QCoreApplication::translate("CredentialStore", "The keyring did not answer in time");
        return result;
    }
    switch (job.error()) {
    case QKeychain::NoError:
        result.State = SecretResult::Ok;
        break;
    case QKeychain::EntryNotFound:
        result.State = SecretResult::NotFound;
        break;
    default:
        result.ErrorText = job.errorString();
        break;
    }
    return result;
}

} // namespace

KeychainBackend::KeychainBackend(QString service) : Service(std::move(service)) {}

SecretResult KeychainBackend::Read(const QString& key) {
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    SecretResult result = RunJob(job, TimeoutMs);
    if (result.State == SecretResult::Ok)
        result.Value = job.textData();
    return result;
}

SecretResult KeychainBackend::Write(const QString& key, const QString& secret) {
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(secret);
    return RunJob(job, TimeoutMs);
}

SecretResult KeychainBackend::Remove(const QString& key) {
    QKeychain::DeletePasswordJob job(Service);
    job.setKey(key);
    return RunJob(job, TimeoutMs);
}

CredentialStore::CredentialStore() : Backend(std::make_unique<KeychainBackend>()) {}

CredentialStore::CredentialStore(std::unique_ptr<SecretBackend> backend)
    : Backend(std::move(backend)) {}

QString CredentialStore::EntryKey(const QString& host, const QString& user) {
    return QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char('@') + host;
}

QString CredentialStore::Password(const QString& host, const QString& user) {
    const QString key = EntryKey(host, user);
    // A password the keyring refused earlier in this run is the newest one.
    if (const auto held = InMemory.constFind(key); held != InMemory.constEnd())
        return *held;
    const SecretResult result = Backend->Read(key);
    return result.State == SecretResult::Ok ? result.Value : QString();
}

bool CredentialStore::SetPassword(const QString& host, const QString& user,
                                  const QString& password) {
    const QString key = EntryKey(host, user);
    if (password.isEmpty()) {
        InMemory.remove(key);
        return Backend->Remove(key).State != SecretResult::Failed;
    }
    const SecretResult result = Backend->Write(key, password);
    if (result.State != SecretResult::Failed) {
        InMemory.remove(key);
        return true;
    }
    InMemory.insert(key, password);
    if (!Told && PendingNotice.isEmpty()) {
        const QString reason = result.ErrorText.isEmpty()
                                   ? QCoreApplication::translate("CredentialStore", "Unknown error")
                                   : result.ErrorText;
        PendingNotice =
            QCoreApplication::translate("CredentialStore",
                                        "The password could not be stored in the keyring:\n%1\n\n"
                                        "It is kept in memory until the program ends and is not "
                                        "written to any file.")
                .arg(reason);
    }
    return false;
}

std::optional<QString> CredentialStore::TakeFailureNotice() {
    if (Told || PendingNotice.isEmpty())
        return std::nullopt;
    Told = true;
    return PendingNotice;
}
