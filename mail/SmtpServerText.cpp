// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpServerText.h"

namespace {

// Characters of the server's own text that reach an error message.
constexpr qsizetype MaxServerText = 300;

// Control characters as blanks, runs of blanks as one.
QString CleanedText(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text.simplified();
}

void HidePassword(QString& text, const QString& user, const QString& password) {
    const QByteArray secret = password.toUtf8();
    for (const QByteArray& form : {secret, secret.toBase64(), AuthPlainToken(user, password)})
        text.replace(QString::fromUtf8(form), QStringLiteral("********"));
}

} // namespace

QByteArray AuthPlainToken(const QString& user, const QString& password) {
    QByteArray token;
    token.append('\0').append(user.toUtf8()).append('\0').append(password.toUtf8());
    return token.toBase64();
}

QString ServerText(const SmtpReply& reply, const QString& user, const QString& password) {
    QString text = QString::fromUtf8(reply.Lines.join(' '));
    // Hidden before the blanks are cleaned, which would change a password
    // that holds a tab or two spaces, and once more in its cleaned form,
    // should the server have cleaned its echo itself.
    if (!password.isEmpty())
        HidePassword(text, user, password);
    text = CleanedText(text);
    if (const QString cleaned = CleanedText(password); !cleaned.isEmpty())
        text.replace(cleaned, QStringLiteral("********"));
    if (text.size() > MaxServerText)
        text = text.left(MaxServerText) + QStringLiteral("...");
    return text;
}

QString Refusal(const SmtpReply& reply, const QString& user, const QString& password) {
    const QString text = ServerText(reply, user, password);
    return text.isEmpty() ? QString::number(reply.Code)
                          : QStringLiteral("%1 %2").arg(reply.Code).arg(text);
}
