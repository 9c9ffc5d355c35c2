// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSslError>
#include <QString>

// Why the certificate of the mail host failed the checks, in words the user
// can act on:
// - made out for other names: the names it is valid for, to write one of
//   them as the mail host;
// - issued by an authority not trusted: where the program's trusted
//   authorities are (the system's folder, and the file and folders of
//   SSL_CERT_FILE and SSL_CERT_DIR when set) and how to add one;
// - anything else: Qt's reason.
// Errors the handshake reported, the first deciding among several.
QString CertificateFailureText(const QString& host, const QList<QSslError>& errors);

// The folder that holds the system's certificate authorities, for the text
// above: the first of the usual places that exists.
QString SystemCertificateFolder();
