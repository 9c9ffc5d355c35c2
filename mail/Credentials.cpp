// SPDX-License-Identifier: GPL-3.0-or-later
#include "Credentials.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace {

// Starts one QtKeychain job; done gets its outcome once, or a failure after
// timeoutMs, unless context is gone first. The job lives on the heap and
// deletes itself when it finishes, so a job still running after its time
// (a keyring waiting for its unlock prompt) ends safely on its own.
void StartJob(QKeychain::Job* job, QObject* context, int timeoutMs, SecretBackend::Answer done) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [answered, done](QKeychain::Job* finished) {
                         if (std::exchange(*answered, true))
                             return;
                         SecretResult result;
                         switch (finished->error()) {
                         case QKeychain::NoError:
                             result.State = SecretResult::Ok;
                             if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                                 result.Value = read->textData();
                             break;
                         case QKeychain::EntryNotFound:
                             result.State = SecretResult::NotFound;
                             break;
                         default:
                             result.ErrorText = finished->errorString();
                             break;
                         }
                         done(result);
                     });
    QTimer::singleShot(timeoutMs, context, [answered, done] {
        if (std::exchange(*answered, true))
            return;
        SecretResult late;
        late.ErrorText =
            QCoreApplication::translate("CredentialStore", "The keyring did not answer in time");
        done(late);
    });
    job->start();
}

// The backend's words for a failure, or a general text when it gave none.
QString ReasonOf(const SecretResult& result) {
    return result.ErrorText.isEmpty()
               ? QCoreApplication::translate("CredentialStore", "Unknown error")
               : result.ErrorText;
}

} // namespace

KeychainBackend::KeychainBackend(QString service) : Service(std::move(service)) {}

void KeychainBackend::ReadLater(const QString& key, QObject* context, Answer done) {
    auto* job = new QKeychain::ReadPasswordJob(Service);
    job->setKey(key);
    StartJob(job, context, TimeoutMs, std::move(done));
}

void KeychainBackend::WriteLater(const QString& key, const QString& secret, QObject* context,
                                 Answer done) {
    auto* job = new QKeychain::WritePasswordJob(Service);
    job->setKey(key);
    job->setTextData(secret);
    StartJob(job, context, TimeoutMs, std::move(done));
}

void KeychainBackend::RemoveLater(const QString& key, QObject* context, Answer done) {
    auto* job = new QKeychain::DeletePasswordJob(Service);
    job->setKey(key);
    StartJob(job, context, TimeoutMs, std::move(done));
}

CredentialStore::CredentialStore() : Backend(std::make_unique<KeychainBackend>()) {}

CredentialStore::CredentialStore(std::unique_ptr<SecretBackend> backend)
    : Backend(std::move(backend)) {}

QString CredentialStore::EntryKey(const QString& host, const QString& user) {
    return QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char('@') + host;
}

void CredentialStore::ReadPassword(const QString& host, const QString& user, QObject* context,
                                   std::function<void(const QString&)> done) {
    const QString key = EntryKey(host, user);
    if (const auto held = InMemory.constFind(key); held != InMemory.constEnd()) {
        done(*held);
        return;
    }
    Backend->ReadLater(key, context, [done = std::move(done)](const SecretResult& result) {
        done(result.State == SecretResult::Ok ? result.Value : QString());
    });
}

void CredentialStore::SetPasswordLater(const QString& host, const QString& user,
                                       const QString& password, QObject* context,
                                       std::function<void(const SaveResult&)> done) {
    const QString key = EntryKey(host, user);
    // Held before the keyring answers, so that a read meanwhile (a send
    // started at once) finds the newest password, or none after a removal.
    InMemory.insert(key, password);
    if (password.isEmpty()) {
        Backend->RemoveLater(key, context, [done = std::move(done)](const SecretResult& result) {
            if (result.State == SecretResult::Failed)
                done({SaveKind::KeyringUnavailable, ReasonOf(result)});
            else
                done({});
        });
        return;
    }
    Backend->WriteLater(
        key, password, context, [done = std::move(done)](const SecretResult& result) {
            if (result.State != SecretResult::Failed) {
                done({});
                return;
            }
            done({SaveKind::PasswordNotKept,
                  QCoreApplication::translate(
                      "CredentialStore", "The password could not be stored in the keyring:\n%1\n\n"
                                         "It is kept in memory until the program ends and is not "
                                         "written to any file.")
                      .arg(ReasonOf(result))});
        });
}
