#include "SendMail.h"

#include "Recipients.h"
#include "SmtpMessage.h"

#include <QCoreApplication>

namespace {

bool HasLineBreakOrNul(const QString& text) {
    for (const QChar c : text)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull())
            return true;
    return false;
}

bool HasLineBreakOrNul(const QByteArray& line) {
    return line.contains('\r') || line.contains('\n') || line.contains('\0');
}

// An address for MAIL FROM or RCPT TO: no angle bracket and no blank outside
// a quoted part, which could add parameters to the command or end it early.
bool IsEnvelopeAddress(const QString& address) {
    bool quoted = false;
    for (const QChar c : address) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('<') || c == QLatin1Char('>') || (!quoted && c.isSpace()))
            return false;
    }
    return true;
}

} // namespace

SendResult SendMail(const MailHeader& header, const QList<QByteArray>& body,
                    const SmtpSettings& settings, const QDateTime& date) {
    // User name and password never reach the server.
    for (const QString* value :
         {&header.MailHost, &header.Recipients, &header.Sender, &header.Subject})
        if (HasLineBreakOrNul(*value))
            return {false, QStringLiteral("a header value holds CR, LF or NUL")};
    for (const QByteArray& line : body)
        if (HasLineBreakOrNul(line))
            return {false, QStringLiteral("a body line holds CR, LF or NUL")};

    SmtpMessage message;
    message.Sender = header.Sender;
    message.Subject = header.Subject;
    message.Recipients = ParseRecipients(header.Recipients);
    message.Date = date;
    message.Body = body;

    if (!IsEnvelopeAddress(header.Sender))
        return {false, QStringLiteral("the sender is not a plain address")};
    QList<QByteArray> recipients;
    for (const MailAddress& address : message.Recipients) {
        if (!IsEnvelopeAddress(address.Address))
            return {false, QStringLiteral("a recipient is not a plain address")};
        recipients.append(address.Address.toUtf8());
    }

    SmtpClient client(settings);
    const bool sent =
        client.Send(header.MailHost, header.Sender.toUtf8(), recipients, FormatMessage(message));
    return {sent, client.ErrorText()};
}

SendOutcome RunSendCommand(const QString& mailHeaderPath, CredentialStore& store,
                           const std::function<QList<QByteArray>()>& composeMailText,
                           const SmtpSettings& settings) {
    const std::optional<MailHeader> header = ReadMailHeader(mailHeaderPath, store);
    if (!header)
        return SendOutcome::NoHeaderFile;
    const QList<QByteArray> body = composeMailText();
    return SendMail(*header, body, settings).Sent ? SendOutcome::Sent : SendOutcome::Failed;
}

QString SendErrorText() {
    return QCoreApplication::translate("SendMail", "Error sending mail: please check the\n"
                                                   "templates and your header entries.");
}
