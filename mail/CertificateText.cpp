// SPDX-License-Identifier: GPL-3.0-or-later
#include "CertificateText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>

#include <algorithm>

namespace {

// The authority that signed the chain is not one the program trusts.
bool IsUntrustedIssuer(const QSslError& error) {
    switch (error.error()) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
        return true;
    default:
        return false;
    }
}

// The DNS names and addresses a certificate is made out for; its common
// name only when it lists none (RFC 6125, 6.4.4).
QStringList ValidNames(const QSslCertificate& certificate) {
    QStringList names;
    const auto alternatives = certificate.subjectAlternativeNames();
    for (auto it = alternatives.cbegin(); it != alternatives.cend(); ++it)
        if (it.key() == QSsl::DnsEntry || it.key() == QSsl::IpAddressEntry)
            names.append(it.value());
    if (names.isEmpty())
        names = certificate.subjectInfo(QSslCertificate::CommonName);
    names.removeDuplicates();
    return names;
}

// The places whose authorities the program trusts, as the user can find them.
QStringList TrustedPlaces() {
    QStringList places{SystemCertificateFolder()};
    if (const QString file = qEnvironmentVariable("SSL_CERT_FILE"); !file.isEmpty())
        places.append(QDir::toNativeSeparators(file));
    const QString folders = qEnvironmentVariable("SSL_CERT_DIR");
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        places.append(QDir::toNativeSeparators(folder));
    return places;
}

} // namespace

QString SystemCertificateFolder() {
    for (const char* folder : {"/etc/ssl/certs", "/etc/pki/tls/certs", "/etc/ssl"})
        if (QFileInfo(QString::fromLatin1(folder)).isDir())
            return QString::fromLatin1(folder);
    return QStringLiteral("/etc/ssl/certs");
}

QString CertificateFailureText(const QString& host, const QList<QSslError>& errors) {
    if (errors.isEmpty())
        return QCoreApplication::translate("CertificateText",
                                           "The certificate of %1 is not trusted.")
            .arg(host);
    const auto untrusted = std::find_if(errors.begin(), errors.end(), IsUntrustedIssuer);
    if (untrusted != errors.end())
        return QCoreApplication::translate(
                   "CertificateText",
                   "The certificate of %1 is not trusted: %2. The program trusts the certificate "
                   "authorities in %3. To trust another authority, add its certificate there "
                   "(with the system's tools, such as update-ca-certificates), or name its "
                   "file in SSL_CERT_FILE or its folder in SSL_CERT_DIR before starting the "
                   "program.")
            .arg(host, untrusted->errorString(), TrustedPlaces().join(QStringLiteral(", ")));
    const auto mismatch = std::find_if(errors.begin(), errors.end(), [](const QSslError& e) {
        return e.error() == QSslError::HostNameMismatch;
    });
    if (mismatch != errors.end()) {
        const QStringList names = ValidNames(mismatch->certificate());
        if (!names.isEmpty())
            return QCoreApplication::translate(
                       "CertificateText",
                       "The certificate of %1 is valid only for %2, not for %1. Write one of "
                       "those names as the mail host.")
                .arg(host, names.join(QStringLiteral(", ")));
    }
    return QCoreApplication::translate("CertificateText",
                                       "The certificate of %1 is not trusted: %2")
        .arg(host, errors.first().errorString());
}
