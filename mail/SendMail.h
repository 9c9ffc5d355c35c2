#pragma once

#include "MailHeader.h"
#include "SmtpClient.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class CredentialStore;

struct SendResult {
    bool Sent = false;
    QString Detail; // why it failed, for tests and debugging; the user sees SendErrorText()
};

// Sends the message text (8-bit lines without line ends) to the recipients of
// the header through its mail host, as one attempt. A value or line holding
// CR, LF or NUL is refused before any connection: it could smuggle commands
// or header lines onto the wire.
SendResult SendMail(const MailHeader& header, const QList<QByteArray>& body,
                    const SmtpSettings& settings = {},
                    const QDateTime& date = QDateTime::currentDateTime());

enum class SendOutcome {
    NoHeaderFile, // s1.sys did not open: the command ends without a word
    Sent,         // show "Sent!"
    Failed,       // show the error box
};

// The Send command without its window, in the command's order: reads s1.sys,
// then composes the message text (an error it throws ends the command), then
// sends it as one attempt.
SendOutcome RunSendCommand(const QString& mailHeaderPath, CredentialStore& store,
                           const std::function<QList<QByteArray>()>& composeMailText,
                           const SmtpSettings& settings = {});

// The one text shown for every failure of a send.
QString SendErrorText();
