// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpClient.h"

#include "CertificateText.h"
#include "GreetingName.h"
#include "MailTls.h"
#include "SmtpServerText.h"

#include <QSslSocket>

#include <algorithm>

namespace {

bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

SmtpClient::SmtpClient(SmtpSettings settings, QObject* parent)
    : QObject(parent), Settings(std::move(settings)) {
    for (QTimer* timer : {&StepTimer, &TotalTimer, &CloseTimer})
        timer->setSingleShot(true);
    connect(&StepTimer, &QTimer::timeout, this, &SmtpClient::StepTimedOut);
    connect(&TotalTimer, &QTimer::timeout, this, [this] {
        Fail(
            SendKind::Timeout,
            tr("The server did not finish within %1 seconds.").arg(Settings.TotalTimeoutMs / 1000));
    });
    connect(&CloseTimer, &QTimer::timeout, this, &SmtpClient::Complete);
}

SmtpClient::~SmtpClient() {
    if (Socket)
        Socket->disconnect(this); // its destruction must not call back into a half-gone client
}

void SmtpClient::Start(SmtpJob job) {
    if (State.Running)
        return;
    State = {};
    State.Job = std::move(job);
    State.Running = true;
    State.LastVerb = QT_TR_NOOP("connecting");
    State.Replies = SmtpReplyReader(Settings.MaxReplyLineLength);
    const quint64 attempt = ++Attempts;

    TotalTimer.start(Settings.TotalTimeoutMs);
    if (Settings.HeloName.isEmpty()) {
        // Looked up while the connection is made; EHLO waits for it a while.
        LookUpFullHostName().then(this, [this, attempt](const QString& name) {
            if (attempt != Attempts || !State.Running || State.NameKnown)
                return; // too late: EHLO has gone with the address literal
            State.FullHostName = name;
            State.NameKnown = true;
            if (State.Current == Stage::NameLookup)
                SendHello();
        });
    }
    // The TLS library and the authorities may still be loading: the socket
    // waits for them, the thread does not.
    QFuture<MailTlsAuthorities> authorities = LoadMailTlsAuthorities();
    const auto connect = [this, attempt](const MailTlsAuthorities& trusted) {
        if (attempt != Attempts || !State.Running)
            return; // cancelled meanwhile
        CreateSocket(trusted);
        Connect();
    };
    if (authorities.isFinished())
        QMetaObject::invokeMethod(
            this, [connect, trusted = authorities.result()] { connect(trusted); },
            Qt::QueuedConnection);
    else
        authorities.then(this, connect);
}

void SmtpClient::CreateSocket(const MailTlsAuthorities& trusted) {
    Socket = new QSslSocket(this);
    Socket->setSslConfiguration(MailTlsConfiguration(trusted));
    // Bounds what Qt buffers ahead of us, whatever the server sends.
    Socket->setReadBufferSize(Settings.MaxReplyLineLength + 2);
    connect(Socket, &QSslSocket::connected, this, [this] {
        if (State.Job.Server.ImplicitTls)
            StepTimer.start(Settings.ReplyTimeoutMs); // now the handshake
        else
            ExpectReply(Stage::Greeting);
    });
    connect(Socket, &QSslSocket::encrypted, this, &SmtpClient::Handshaken);
    connect(Socket, &QSslSocket::sslErrors, this,
            [this](const QList<QSslError>& errors) { State.CertificateErrors = errors; });
    connect(Socket, &QSslSocket::readyRead, this, &SmtpClient::ReadReplies);
    connect(Socket, &QSslSocket::bytesWritten, this, [this] {
        if (State.Current == Stage::Content && !State.MessageOut && Socket->bytesToWrite() == 0)
            MessageWentOut();
    });
    connect(Socket, &QSslSocket::errorOccurred, this, &SmtpClient::SocketError);
    connect(Socket, &QSslSocket::disconnected, this, [this] {
        if (State.Closing) {
            Complete();
            return;
        }
        ReadReplies();
        if (AwaitingConfirmation())
            FailUnconfirmed(tr("The server closed the connection before confirming the message."));
        else
            Fail(SendKind::ConnectionLost, tr("The server closed the connection."));
    });
}

void SmtpClient::Cancel() {
    if (!State.Running)
        return;
    if (AwaitingConfirmation())
        State.Result = {SendKind::Unconfirmed,
                        tr("Sending was cancelled while the server was still to confirm the "
                           "message.")};
    else if (!State.Closing)
        State.Result = {SendKind::Cancelled, tr("Sending was cancelled.")};
    Complete();
}

void SmtpClient::Connect() {
    if (!State.Running || Socket->state() != QAbstractSocket::UnconnectedState)
        return;
    StepTimer.start(Settings.ConnectTimeoutMs);
    const MailServer& server = State.Job.Server;
    if (server.ImplicitTls)
        Socket->connectToHostEncrypted(server.Host, server.Port);
    else
        Socket->connectToHost(server.Host, server.Port);
}

void SmtpClient::Handshaken() {
    State.Tls = true;
    if (State.Current == Stage::Connecting)
        ExpectReply(Stage::Greeting); // smtps://: the greeting comes encrypted
    else if (State.Current == Stage::TlsHandshake)
        SendHello(); // what the server announced in clear no longer counts
}

QString SmtpClient::HeloName() const {
    if (!Settings.HeloName.isEmpty())
        return Settings.HeloName;
    return GreetingName(State.FullHostName, Socket->localAddress());
}

void SmtpClient::SendHello() {
    if (Settings.HeloName.isEmpty() && !State.NameKnown) {
        // No reply is awaited; when the lookup takes too long, the address
        // literal serves (StepTimedOut).
        State.Current = Stage::NameLookup;
        StepTimer.start(Settings.NameLookupTimeoutMs);
        return;
    }
    State.Offered = {};
    Command("EHLO " + HeloName().toUtf8(), Stage::Ehlo, "EHLO");
}

void SmtpClient::Hello(const SmtpReply& reply) {
    if (State.Current == Stage::Ehlo && reply.Code != 250) {
        Command("HELO " + HeloName().toUtf8(), Stage::Helo, "HELO");
        return;
    }
    if (reply.Code != 250) {
        FailOn(reply, SendKind::ClientRefused,
               tr("The server refused the greeting of this computer as %1: %2")
                   .arg(HeloName(), Refusal(reply)));
        return;
    }
    if (State.Current == Stage::Ehlo)
        State.Offered = ParseEhlo(reply);
    AfterHello();
}

void SmtpClient::AfterHello() {
    if (!State.Tls) {
        if (State.Offered.StartTls) {
            Command("STARTTLS", Stage::StartTls, "STARTTLS");
            return;
        }
        // Tests only: the program never signs in without encryption.
        const bool loopback = Settings.ClearSignInToLoopback && Socket->peerAddress().isLoopback();
        if (!State.Job.UserName.isEmpty() && !loopback) {
            Fail(SendKind::TlsNotOffered,
                 tr("The server %1 offers no encryption (STARTTLS), and the password must not "
                    "travel in clear. Write the host as smtps://%1 if the server takes TLS "
                    "from the start.")
                     .arg(State.Job.Server.Host));
            return;
        }
    }
    SendReset();
}

void SmtpClient::TlsReady(const SmtpReply& reply) {
    if (reply.Code != 220) {
        FailOn(reply, SendKind::TlsFailed,
               tr("The server offered encryption and then refused it: %1").arg(Refusal(reply)));
        return;
    }
    // Whatever came with or after the 220 was sent before the handshake and
    // could be an attacker's; it is dropped unread (RFC 3207, 4.2).
    State.Replies.DropPending();
    Socket->readAll();
    ExpectReply(Stage::TlsHandshake);
    Socket->startClientEncryption();
}

void SmtpClient::SendReset() {
    Command("RSET", Stage::Reset, "RSET");
}

void SmtpClient::Authenticate() {
    const SmtpJob& job = State.Job;
    const QList<QByteArray>& mechanisms = State.Offered.Auth;
    if (mechanisms.contains("PLAIN")) {
        Command("AUTH PLAIN " + AuthPlainToken(job.UserName, job.Password), Stage::AuthPlain,
                "AUTH");
    } else if (mechanisms.contains("LOGIN")) {
        Command("AUTH LOGIN", Stage::AuthLoginUser, "AUTH");
    } else if (mechanisms.isEmpty()) {
        Fail(SendKind::AuthNotOffered,
             tr("The server offers no sign-in. Clear the user name to send without one."));
    } else {
        Fail(SendKind::AuthNotOffered,
             tr("The server offers no sign-in that this program knows (PLAIN or LOGIN)."));
    }
}

void SmtpClient::Authenticated(const SmtpReply& reply) {
    const Stage current = State.Current;
    const SmtpJob& job = State.Job;
    if (current == Stage::AuthLoginUser && reply.Code == 334) {
        Command(job.UserName.toUtf8().toBase64(), Stage::AuthLoginPassword, "AUTH");
        return;
    }
    if (current == Stage::AuthLoginPassword && reply.Code == 334) {
        Command(job.Password.toUtf8().toBase64(), Stage::AuthLoginDone, "AUTH");
        return;
    }
    if ((current == Stage::AuthPlain || current == Stage::AuthLoginDone) && reply.Code == 235) {
        SendMailFrom();
        return;
    }
    FailOn(reply, SendKind::AuthRefused,
           tr("The server refused the sign-in as %1: %2").arg(job.UserName, Refusal(reply)));
}

void SmtpClient::SendMailFrom() {
    // An address beyond ASCII needs the server's SMTPUTF8 (RFC 6531, 3.4).
    const SmtpJob& job = State.Job;
    QList<QByteArray> addresses{job.Sender};
    addresses += job.Recipients;
    const auto wide = std::find_if(addresses.begin(), addresses.end(),
                                   [](const QByteArray& a) { return !IsAscii(a); });
    if (wide != addresses.end() && !State.Offered.SmtpUtf8) {
        Fail(SendKind::NonAsciiAddress,
             tr("The address %1 holds characters beyond ASCII, and the server does not "
                "take such addresses (it offers no SMTPUTF8).")
                 .arg(QString::fromUtf8(*wide)));
        return;
    }
    State.EightBitBody =
        ChooseBodyEncoding(job.Message.Body, State.Offered.EightBitMime) == BodyEncoding::EightBit;
    State.Payload = FormatMessage(job.Message, State.Offered.EightBitMime);
    QByteArray line = "MAIL FROM:<" + job.Sender + '>';
    if (State.Offered.Size) // a message too big is refused here, before it is sent
        line += " SIZE=" + QByteArray::number(DeclaredSize(State.Payload));
    if (State.EightBitBody)
        line += " BODY=8BITMIME"; // RFC 6152
    if (wide != addresses.end())
        line += " SMTPUTF8";
    Command(line, Stage::MailFrom, "MAIL FROM");
}

void SmtpClient::MailFromReplied(const SmtpReply& reply) {
    if (reply.Code != 250) {
        Refused(reply);
        return;
    }
    State.NextRecipient = 0;
    SendRcptTo();
}

void SmtpClient::SendRcptTo() {
    const QList<QByteArray>& recipients = State.Job.Recipients;
    if (State.NextRecipient < recipients.size())
        Command("RCPT TO:<" + recipients[State.NextRecipient] + '>', Stage::RcptTo, "RCPT TO");
    else
        Command("DATA", Stage::Data, "DATA");
}

void SmtpClient::RcptToReplied(const SmtpReply& reply) {
    if (reply.Code != 250 && reply.Code != 251) {
        Refused(reply);
        return;
    }
    ++State.NextRecipient;
    SendRcptTo();
}

void SmtpClient::DataReplied(const SmtpReply& reply) {
    if (reply.Code != 354) {
        Refused(reply);
        return;
    }
    State.LastVerb = QT_TR_NOOP("the message");
    if (Socket->write(State.Payload) < 0) {
        Fail(SendKind::ConnectionLost,
             tr("The message could not be sent: %1").arg(Socket->errorString()));
        return;
    }
    // Until its last byte has left, the message is bound by the reply and
    // whole-attempt limits; a break meanwhile delivers nothing.
    ExpectReply(Stage::Content);
    if (Socket->bytesToWrite() == 0)
        MessageWentOut();
}

void SmtpClient::MessageWentOut() {
    State.MessageOut = true;
    TotalTimer.stop();
    StepTimer.start(Settings.DataEndTimeoutMs);
}

void SmtpClient::ContentReplied(const SmtpReply& reply) {
    if (reply.Code != 250) {
        Refused(reply);
        return;
    }
    Finish({SendKind::Sent, {}});
}

void SmtpClient::FailOn(const SmtpReply& reply, SendKind kind, const QString& detail) {
    SendResult result{kind, detail};
    if (reply.Code / 100 == 4) { // RFC 5321, 4.2.1: the same command may succeed later
        result.Temporary = true;
        result.Detail += QLatin1Char(' ') + tr("The refusal is temporary: try again later.");
    }
    Finish(std::move(result));
}

void SmtpClient::Refused(const SmtpReply& reply) {
    const Stage step = State.Current;
    RefusedParty party = RefusedPartyOf(reply);
    if (party == RefusedParty::Unnamed && step == Stage::MailFrom)
        party = RefusedParty::Sender;
    // RFC 1870, 6.1: 552 to MAIL FROM with SIZE= is a message over the limit.
    if (step == Stage::MailFrom && reply.Code == 552 && State.Offered.Size)
        party = RefusedParty::Message;
    const QString sender = QString::fromUtf8(State.Job.Sender);
    const QString text = Refusal(reply);
    switch (party) {
    case RefusedParty::Sender:
        FailOn(reply, SendKind::SenderRefused,
               tr("The server refused the sender %1: %2").arg(sender, text));
        return;
    case RefusedParty::Client:
        FailOn(reply, SendKind::ClientRefused,
               tr("The server refused this computer, which greeted it as %1: %2")
                   .arg(HeloName(), text));
        return;
    case RefusedParty::Recipient:
        if (step == Stage::RcptTo)
            FailOn(reply, SendKind::RecipientRefused,
                   tr("The server refused the recipient %1: %2")
                       .arg(QString::fromUtf8(State.Job.Recipients[State.NextRecipient]), text));
        else
            FailOn(reply, SendKind::RecipientRefused,
                   tr("The server refused a recipient: %1").arg(text));
        return;
    case RefusedParty::Message:
    case RefusedParty::Unnamed:
        break;
    }
    if (step == Stage::RcptTo && party == RefusedParty::Unnamed)
        FailOn(reply, SendKind::MailRefused,
               tr("The server refused the mail at the recipient step (recipient %1): %2")
                   .arg(QString::fromUtf8(State.Job.Recipients[State.NextRecipient]), text));
    else if (step == Stage::Data)
        FailOn(reply, SendKind::MessageRefused,
               tr("The server refused to take the message: %1").arg(text));
    else
        FailOn(reply, SendKind::MessageRefused, tr("The server refused the message: %1").arg(text));
}

void SmtpClient::FailUnconfirmed(const QString& detail) {
    Fail(SendKind::Unconfirmed, detail);
}

void SmtpClient::Command(const QByteArray& line, Stage next, const char* verb) {
    State.LastVerb = verb;
    if (Socket->write(line + "\r\n") < 0) {
        Fail(SendKind::ConnectionLost,
             tr("The command could not be sent: %1").arg(Socket->errorString()));
        return;
    }
    ExpectReply(next);
}

void SmtpClient::ExpectReply(Stage next) {
    State.Current = next;
    StepTimer.start(Settings.ReplyTimeoutMs);
}

void SmtpClient::Dispatch(const SmtpReply& reply) {
    switch (State.Current) {
    case Stage::Greeting:
        if (reply.Code == 220)
            SendHello();
        else
            FailOn(reply, SendKind::ProtocolError,
                   tr("The server did not accept the connection: %1").arg(Refusal(reply)));
        return;
    case Stage::Ehlo:
    case Stage::Helo:
        Hello(reply);
        return;
    case Stage::StartTls:
        TlsReady(reply);
        return;
    case Stage::Reset: // any reply will do
        if (State.Job.UserName.isEmpty())
            SendMailFrom();
        else
            Authenticate();
        return;
    case Stage::AuthPlain:
    case Stage::AuthLoginUser:
    case Stage::AuthLoginPassword:
    case Stage::AuthLoginDone:
        Authenticated(reply);
        return;
    case Stage::MailFrom:
        MailFromReplied(reply);
        return;
    case Stage::RcptTo:
        RcptToReplied(reply);
        return;
    case Stage::Data:
        DataReplied(reply);
        return;
    case Stage::Content:
        ContentReplied(reply);
        return;
    case Stage::Connecting:
    case Stage::NameLookup: // nothing was asked
    case Stage::TlsHandshake:
    case Stage::Closing:
        return;
    }
}

// Replies count only while the client waits for one: not before the
// connection, not during a handshake, not once the attempt ends.
bool SmtpClient::TakesReplies() const {
    return State.Running && !State.Closing && State.Current != Stage::Connecting &&
           State.Current != Stage::TlsHandshake;
}

void SmtpClient::ReadReplies() {
    while (TakesReplies() && Socket->bytesAvailable() > 0) {
        const SmtpReplyReader::Output read =
            State.Replies.Feed(Socket->read(Settings.MaxReplyLineLength + 2));
        for (const SmtpReply& reply : read.Replies) {
            if (!TakesReplies())
                return; // what follows the reply that ended the waiting is dropped
            StepTimer.stop();
            Dispatch(reply);
        }
        if (read.Error != SmtpReplyError::None && AwaitingConfirmation()) {
            FailUnconfirmed(tr("The server's reply to the message is not one of SMTP."));
            return;
        }
        if (read.Error == SmtpReplyError::LineTooLong && TakesReplies()) {
            Fail(SendKind::ProtocolError,
                 tr("The server sent a reply line longer than %1 characters.")
                     .arg(Settings.MaxReplyLineLength));
            return;
        }
        if (read.Error != SmtpReplyError::None && TakesReplies()) {
            Fail(SendKind::ProtocolError, tr("The server's reply is not one of SMTP."));
            return;
        }
    }
}

void SmtpClient::SocketError() {
    if (!State.Running)
        return;
    if (State.Closing) {
        Complete(); // the connection is gone; QUIT went or never will
        return;
    }
    // QUIT has no way out any more.
    State.Broken = true;
    const QString& host = State.Job.Server.Host;
    switch (Socket->error()) {
    case QAbstractSocket::HostNotFoundError:
        Fail(SendKind::HostNotFound, tr("Cannot find the mail host %1.").arg(host));
        return;
    case QAbstractSocket::ConnectionRefusedError:
        Fail(SendKind::ConnectionRefused, tr("The mail host %1 refused the connection on port %2.")
                                              .arg(host)
                                              .arg(State.Job.Server.Port));
        return;
    case QAbstractSocket::SslHandshakeFailedError:
        if (!State.CertificateErrors.isEmpty()) {
            Fail(SendKind::CertificateUntrusted,
                 CertificateFailureText(host, State.CertificateErrors));
            return;
        }
        Fail(SendKind::TlsFailed,
             tr("The encrypted connection to %1 failed: %2").arg(host, Socket->errorString()));
        return;
    case QAbstractSocket::RemoteHostClosedError:
        ReadReplies(); // a last reply may have come with the close
        if (AwaitingConfirmation())
            FailUnconfirmed(tr("The server closed the connection before confirming the message."));
        else
            Fail(SendKind::ConnectionLost, tr("The server closed the connection."));
        return;
    default:
        if (AwaitingConfirmation()) {
            FailUnconfirmed(tr("The connection to %1 failed before the server confirmed the "
                               "message: %2")
                                .arg(host, Socket->errorString()));
            return;
        }
        if (Socket->mode() != QSslSocket::UnencryptedMode && !Socket->isEncrypted()) {
            Fail(SendKind::TlsFailed,
                 tr("The encrypted connection to %1 failed: %2").arg(host, Socket->errorString()));
            return;
        }
        Fail(SendKind::ConnectionLost,
             tr("The connection to %1 failed: %2").arg(host, Socket->errorString()));
        return;
    }
}

void SmtpClient::StepTimedOut() {
    const Stage current = State.Current;
    const QString& host = State.Job.Server.Host;
    if (current == Stage::NameLookup) {
        State.NameKnown = true; // no name came in time: the address literal
        SendHello();
        return;
    }
    if (AwaitingConfirmation()) {
        const int limit = Settings.DataEndTimeoutMs;
        FailUnconfirmed(
            limit % 60000 == 0
                ? tr("The server did not confirm the message within %1 minutes.").arg(limit / 60000)
                : tr("The server did not confirm the message within %1 seconds.")
                      .arg(limit / 1000.0));
        return;
    }
    if (current == Stage::Connecting && Socket->state() != QAbstractSocket::ConnectedState)
        Fail(SendKind::Timeout, tr("The mail host %1 did not take the connection within %2 "
                                   "seconds.")
                                    .arg(host)
                                    .arg(Settings.ConnectTimeoutMs / 1000));
    else if (current == Stage::Connecting || current == Stage::TlsHandshake)
        Fail(SendKind::Timeout,
             tr("The encrypted connection to %1 was not set up in time.").arg(host));
    else
        Fail(SendKind::Timeout,
             tr("The server did not answer in time (after %1).").arg(tr(State.LastVerb)));
}

void SmtpClient::Finish(SendResult result) {
    if (!State.Running || State.Closing)
        return;
    State.Result = std::move(result);
    State.Closing = true;
    State.Current = Stage::Closing;
    StepTimer.stop();
    TotalTimer.stop();
    // QUIT goes on a plain connection or an established TLS one, never into
    // a handshake; its reply is not awaited.
    if (!State.Broken && Socket && Socket->state() == QAbstractSocket::ConnectedState &&
        (Socket->mode() == QSslSocket::UnencryptedMode || Socket->isEncrypted())) {
        Socket->write("QUIT\r\n");
        CloseTimer.start(Settings.CloseTimeoutMs);
        // "disconnected", from inside this call or later, completes the attempt.
        Socket->disconnectFromHost();
        if (State.Running && Socket->state() == QAbstractSocket::UnconnectedState)
            Complete();
        return;
    }
    Complete();
}

void SmtpClient::Complete() {
    if (!State.Running)
        return;
    State.Running = false;
    State.Closing = false;
    StepTimer.stop();
    TotalTimer.stop();
    CloseTimer.stop();
    if (Socket) {
        Socket->disconnect(this);
        Socket->abort();
        Socket->deleteLater();
        Socket = nullptr;
    }
    emit Finished(State.Result);
}

QString SmtpClient::Refusal(const SmtpReply& reply) const {
    return ::Refusal(reply, State.Job.UserName, State.Job.Password);
}
