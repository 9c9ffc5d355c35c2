// SPDX-License-Identifier: GPL-3.0-or-later
#include "SendCommand.h"

#include "Credentials.h"
#include "MailHeader.h"
#include "MainForm.h"
#include "SendMail.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SendCommand::SendCommand(TMain& window) : QObject(&window), Window(window) {
    Progress = new QDialog(&window);
    Progress->setObjectName(QStringLiteral("SendProgress"));
    Progress->setWindowTitle(tr("Send eMail"));
    // The user may go on typing in the grid meanwhile.
    Progress->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* text = new QLabel(tr("Sending..."), Progress);
    text->setObjectName(QStringLiteral("SendProgressText"));
    auto* bar = new QProgressBar(Progress);
    bar->setRange(0, 0); // busy: there is nothing to count
    bar->setTextVisible(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Progress);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(Progress);
    layout->addWidget(text);
    layout->addWidget(bar);
    layout->addWidget(buttons);
    // Cancel, Escape and the title bar's close all reject the box.
    connect(buttons, &QDialogButtonBox::rejected, Progress, &QDialog::reject);
    connect(Progress, &QDialog::rejected, this, &SendCommand::Cancel);

    EscapeKey = new QAction(tr("Cancel sending"), &window);
    EscapeKey->setShortcut(Qt::Key_Escape);
    EscapeKey->setEnabled(false);
    window.addAction(EscapeKey);
    connect(EscapeKey, &QAction::triggered, this, &SendCommand::Cancel);
}

SendCommand::~SendCommand() {
    if (Client)
        Client->disconnect(this);
}

void SendCommand::Start(const std::function<QList<QByteArray>()>& composeMailText) {
    if (IsRunning())
        return;
    std::optional<MailHeader> header = ReadMailHeaderFile(Window.MailTemplates.MailHeaderPath);
    if (!header)
        return;
    QList<QByteArray> body = composeMailText();
    // Only a sign-in uses the password, and only then is the keyring asked.
    if (!header->Password.isEmpty() || header->UserName.isEmpty()) {
        Send(*header, body);
        return;
    }
    // The keyring may wait for its unlock prompt: the window goes on, and
    // every way of stopping a send stops the wait.
    ShowSending();
    auto* wait = new QObject(this);
    PasswordWait = wait;
    Window.MailCredentials.ReadPassword(
        header->MailHost, header->UserName, wait,
        [this, wait, header = *header, body = std::move(body)](const QString& password) mutable {
            PasswordWait = nullptr;
            wait->deleteLater();
            header.Password = password;
            Send(header, body);
        });
}

void SendCommand::Send(const MailHeader& header, const QList<QByteArray>& body) {
    std::variant<SmtpJob, SendResult> prepared = PrepareMail(header, body, Settings);
    if (const auto* refusal = std::get_if<SendResult>(&prepared)) {
        Ended(*refusal);
        return;
    }
    ShowSending();
    Client = new SmtpClient(Settings, this);
    // Queued: the end is shown after the socket's own signal has returned.
    connect(Client, &SmtpClient::Finished, this, &SendCommand::Ended, Qt::QueuedConnection);
    Client->Start(std::get<SmtpJob>(std::move(prepared)));
}

void SendCommand::Cancel() {
    if (PasswordWait) {
        delete PasswordWait; // its answer goes with it
        PasswordWait = nullptr;
        Ended({SendKind::Cancelled, {}});
        return;
    }
    if (!Client)
        return;
    Client->disconnect(this);
    SmtpClient* client = Client;
    // The client reports the attempt's end from inside Cancel; taken here at once.
    SendResult result{SendKind::Cancelled, {}};
    connect(client, &SmtpClient::Finished, this,
            [&result](const SendResult& end) { result = end; });
    client->Cancel();
    Ended(result);
}

// The end of a send, or of its checks before any connection.
void SendCommand::Ended(const SendResult& result) {
    if (Client) {
        Client->disconnect(this);
        Client->deleteLater();
        Client = nullptr;
    }
    const bool shown = Showing;
    if (Showing) {
        Showing = false;
        ShowRunning(false);
    }
    if (result.Sent()) {
        Window.Label()->SetStatus(tr("Sent!"), StatusColour::Red);
        Window.Label()->show();
        Window.repaint();
        return;
    }
    if (shown)
        Window.Label()->Restore(StatusBefore);
    ClearStatus();
    if (result.Kind != SendKind::Cancelled)
        Window.ShowError(SendFailureText(result));
}

// "Sending..." in blue, the status label as it was kept to come back.
void SendCommand::ShowSending() {
    if (Showing)
        return;
    Showing = true;
    StatusBefore = Window.Label()->Snapshot();
    Window.Label()->SetStatus(tr("Sending..."), StatusColour::Blue);
    Window.Label()->show();
    ShowRunning(true);
}

void SendCommand::ShowRunning(bool running) {
    Window.Commands().SendeMail1->setEnabled(!running);
    EscapeKey->setEnabled(running);
    if (running) {
        Progress->show();
        Progress->raise();
    } else {
        Progress->hide();
    }
}

// A "Sent!" left from an earlier send would claim this one went out too.
void SendCommand::ClearStatus() {
    if (Window.Label()->text() == tr("Sent!"))
        Window.Label()->hide();
}
