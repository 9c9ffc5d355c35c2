// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MailHeader.h"
#include "SendResult.h"
#include "SmtpClient.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <variant>

// Checks the header and the message text (8-bit lines without line ends, in
// the system's encoding) and builds the attempt, or says why there is none.
// Refused before any connection, each with its kind:
// - a value or body line holding CR, LF or NUL, which could smuggle commands
//   or header lines onto the wire (InvalidValue);
// - a mail host missing or not of a form ParseMailHost reads (BadHost);
// - an empty sender (NoSender), a recipient line naming nobody (NoRecipient);
// - an address without a local part and a domain, with a comma, angle
//   brackets or blanks, or a sender line of more than one address
//   (BadAddress).
// The sender may carry a display name: the header keeps it, the envelope
// takes the address. The body is converted to UTF-8.
std::variant<SmtpJob, SendResult> PrepareMail(const MailHeader& header,
                                              const QList<QByteArray>& body,
                                              const SmtpSettings& settings = {},
                                              const QDateTime& date = QDateTime::currentDateTime());

// The error box's text for a failed send: the two fixed lines, then the
// reason on a third line.
QString SendErrorText(const QString& reason);

// The box's text for an attempt that ended while the server was still to
// confirm the message (SendKind::Unconfirmed): the mail may have been
// delivered, what happened, and to check before sending again.
QString UnconfirmedText(const QString& reason);

// The text a failed attempt shows: UnconfirmedText or SendErrorText.
QString SendFailureText(const SendResult& result);
