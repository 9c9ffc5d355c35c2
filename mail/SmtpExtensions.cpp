// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpExtensions.h"

SmtpExtensions ParseEhlo(const SmtpReply& reply) {
    SmtpExtensions offered;
    for (qsizetype i = 1; i < reply.Lines.size(); ++i) {
        const QList<QByteArray> words = reply.Lines[i].simplified().toUpper().split(' ');
        const QByteArray& keyword = words.first();
        if (keyword == "STARTTLS")
            offered.StartTls = true;
        else if (keyword == "8BITMIME")
            offered.EightBitMime = true;
        else if (keyword == "SMTPUTF8")
            offered.SmtpUtf8 = true;
        else if (keyword == "SIZE")
            offered.Size = true;
        else if (keyword == "AUTH")
            offered.Auth += words.mid(1);
        else if (keyword.startsWith("AUTH="))
            offered.Auth += QList<QByteArray>{keyword.mid(5)} + words.mid(1);
    }
    return offered;
}
