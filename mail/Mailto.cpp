// SPDX-License-Identifier: GPL-3.0-or-later
#include "Mailto.h"

QUrl MailtoUrl(const QList<MailAddress>& recipients, const QString& subject,
               const QList<QByteArray>& body) {
    QByteArray url = "mailto:";
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        if (i > 0)
            url += ',';
        // "@" and the delimiters an address may hold stay as they are; a
        // comma inside one is encoded so that it does not split it.
        url += QUrl::toPercentEncoding(recipients[i].Address, "!$'()*+;:@");
    }
    QStringList lines;
    for (const QByteArray& line : body)
        lines.append(QString::fromLocal8Bit(line));
    QList<QByteArray> fields;
    if (!subject.isEmpty())
        fields.append("subject=" + QUrl::toPercentEncoding(subject));
    if (!lines.isEmpty())
        fields.append("body=" + QUrl::toPercentEncoding(lines.join(QStringLiteral("\r\n"))));
    if (!fields.isEmpty())
        url += '?' + fields.join('&');
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}
