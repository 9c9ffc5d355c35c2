// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <optional>

// The certificate authorities a mail connection trusts beyond Qt's default:
// with SSL_CERT_FILE or SSL_CERT_DIR set (as OpenSSL's own tools read them),
// the system's store, the certificates of that file and those of every folder
// in SSL_CERT_DIR, so a private authority can be trusted; nothing when
// neither is set, as Qt then reads the system's store itself when a
// handshake needs it.
//
// Reading them takes up to seconds with large folders, and loading the TLS
// library itself tens of milliseconds, so both run once on a worker thread,
// started by the first call; every later call with the same two variables
// returns the same future. Call from the GUI thread.
using MailTlsAuthorities = std::optional<QList<QSslCertificate>>;
QFuture<MailTlsAuthorities> LoadMailTlsAuthorities();

// The configuration of a mail connection: the peer's certificate checked
// against the authorities given (Qt's default when there are none).
QSslConfiguration MailTlsConfiguration(const MailTlsAuthorities& authorities);
