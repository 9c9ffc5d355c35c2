// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpServerText.h"

namespace {

// Characters of the server's own text that reach an error message.
constexpr qsizetype MaxServerText = 300;

} // namespace

QByteArray AuthPlainToken(const QString& user, const QString& password) {
    QByteArray token;
    token.append('\0').append(user.toUtf8()).append('\0').append(password.toUtf8());
    return token.toBase64();
}

QString ServerText(const SmtpReply& reply, const QString& user, const QString& password) {
    QString text = QString::fromUtf8(reply.Lines.join(' '));
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    text = text.simplified();
    if (!password.isEmpty()) {
        const QByteArray secret = password.toUtf8();
        for (const QByteArray& form : {secret, secret.toBase64(), AuthPlainToken(user, password)})
            text.replace(QString::fromUtf8(form), QStringLiteral("********"));
    }
    if (text.size() > MaxServerText)
        text = text.left(MaxServerText) + QStringLiteral("...");
    return text;
}

QString Refusal(const SmtpReply& reply, const QString& user, const QString& password) {
    const QString text = ServerText(reply, user, password);
    return text.isEmpty() ? QString::number(reply.Code)
                          : QStringLiteral("%1 %2").arg(reply.Code).arg(text);
}
