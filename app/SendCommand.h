// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MailHeader.h"
#include "SendResult.h"
#include "SmtpClient.h"
#include "StatusLabel.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QPushButton;
class TMain;

// The Send command of the main window. It reads s1.sys, composes the message
// text, asks the keyring for the password of a sign-in and sends, all while
// the window goes on painting and taking commands:
// the status label shows "Sending..." in blue, Send and its menu item are
// disabled, and a small box with Cancel stands beside the window. Escape in
// either window, Cancel, or closing the main window stops the send at once.
// The end shows "Sent!" in red, or restores the label as it was (a "Sent!"
// of an earlier send is hidden) and, for a failure, shows the error box with
// the reason on its third line; an end while the server was still to confirm
// the message (cancelled, timed out or cut off) says that the mail may have
// been delivered instead.
class SendCommand : public QObject {
    Q_OBJECT

public:
    explicit SendCommand(TMain& window);
    ~SendCommand() override;

    // Reads s1.sys (when it does not open, nothing happens), composes the
    // message text (an error it throws ends the command before any other
    // effect) and returns; the keyring's answer, when the header names a user
    // and no password, comes later. Then it checks everything (a refusal
    // shows the error box) and starts the attempt.
    void Start(const std::function<QList<QByteArray>()>& composeMailText);

    // Stops a running send, or the wait for the keyring before it: the
    // connection is dropped, nothing counts as sent.
    void Cancel();

    bool IsRunning() const { return Client != nullptr || PasswordWait != nullptr; }

    SmtpSettings Settings; // the client's limits
    QDialog* Progress = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void Send(const MailHeader& header, const QList<QByteArray>& body);
    void Ended(const SendResult& result);
    void ShowSending();
    void ShowRunning(bool running);
    void ClearStatus();

    TMain& Window;
    QObject* PasswordWait = nullptr; // the keyring's answer goes with it
    SmtpClient* Client = nullptr;
    QAction* EscapeKey = nullptr; // Escape in the main window while a send runs

    // The status label before the send, brought back when it does not succeed.
    bool Showing = false; // "Sending..." stands
    StatusLabel::State StatusBefore;
};
