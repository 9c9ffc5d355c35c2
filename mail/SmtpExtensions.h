// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SmtpReplyReader.h"

#include <QByteArray>
#include <QList>

// What a server announced in its reply to EHLO (RFC 1870, 3207, 4954, 6152,
// 6531).
struct SmtpExtensions {
    bool StartTls = false;
    bool EightBitMime = false;
    bool SmtpUtf8 = false;
    QList<QByteArray> Auth; // mechanisms, upper case
    bool Size = false;      // MAIL FROM takes SIZE= (a limit given with it is not used)

    bool operator==(const SmtpExtensions&) const = default;
};

// The extensions of a 250 reply to EHLO. The first line names the server;
// each further one is an extension keyword with its parameters (RFC 5321,
// 4.1.1.1), in any case and with any blanks. AUTH mechanisms are also read
// from the "AUTH=" form of older servers.
SmtpExtensions ParseEhlo(const SmtpReply& reply);
