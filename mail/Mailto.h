// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Recipients.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// A mailto: address (RFC 6068) for the user's own mail program: the
// recipients' addresses (display names have no place there), then the
// subject and the body, every character outside the unreserved ones
// percent-encoded as UTF-8 and line breaks as %0D%0A. `body` is the message
// text, 8-bit lines in the system's encoding.
QUrl MailtoUrl(const QList<MailAddress>& recipients, const QString& subject,
               const QList<QByteArray>& body);
