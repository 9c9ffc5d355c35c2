// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SmtpReplyReader.h"

#include <QByteArray>
#include <QString>

// The token of AUTH PLAIN, base64: an empty authorization identity, NUL, the
// user name, NUL, the password, both UTF-8 (RFC 4616).
QByteArray AuthPlainToken(const QString& user, const QString& password);

// The server's words for an error message: the reply's lines as one line of
// text, control characters as blanks, runs of blanks as one, at most 300
// characters and then "...". Should the server repeat the password, as it
// stands, in base64 or inside the PLAIN token, it shows as "********".
QString ServerText(const SmtpReply& reply, const QString& user, const QString& password);

// "code text", or the code alone when the server gave no text.
QString Refusal(const SmtpReply& reply, const QString& user, const QString& password);
