// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailTls.h"

#include <QDir>
#include <QPromise>
#include <QSslSocket>
#include <QThreadPool>

#include <memory>

namespace {

QList<QSslCertificate> ReadAuthorities(const QString& file, const QString& folders) {
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    if (!file.isEmpty())
        authorities += QSslCertificate::fromPath(file, QSsl::Pem);
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        authorities +=
            QSslCertificate::fromPath(QDir(folder).filePath(QStringLiteral("*")), QSsl::Pem,
                                      QSslCertificate::PatternSyntax::Wildcard);
    return authorities;
}

// The last loading started, with the variables it read.
struct Loading {
    QString File;
    QString Folders;
    QFuture<MailTlsAuthorities> Authorities;
};

} // namespace

QFuture<MailTlsAuthorities> LoadMailTlsAuthorities() {
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    const QString folders = qEnvironmentVariable("SSL_CERT_DIR");
    static Loading last;
    if (last.Authorities.isValid() && last.File == file && last.Folders == folders)
        return last.Authorities;
    auto promise = std::make_shared<QPromise<MailTlsAuthorities>>();
    last = {file, folders, promise->future()};
    promise->start();
    QThreadPool::globalInstance()->start([promise, file, folders] {
        QSslSocket::supportsSsl(); // loads the library
        promise->addResult(file.isEmpty() && folders.isEmpty()
                               ? MailTlsAuthorities()
                               : MailTlsAuthorities(ReadAuthorities(file, folders)));
        promise->finish();
    });
    return last.Authorities;
}

QSslConfiguration MailTlsConfiguration(const MailTlsAuthorities& authorities) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (authorities)
        config.setCaCertificates(*authorities);
    return config;
}
