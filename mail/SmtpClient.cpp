// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpClient.h"

#include <QDir>
#include <QHostInfo>
#include <QSslSocket>

#include <algorithm>

namespace {

// Lines of one reply that are kept; a server may send any number of them
// within the reply's time.
constexpr qsizetype MaxKeptReplyLines = 100;
// Characters of the server's own text that reach an error message.
constexpr qsizetype MaxServerText = 300;

bool IsAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

QSslConfiguration MailTlsConfiguration() {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    const QString folders = qEnvironmentVariable("SSL_CERT_DIR");
    if (file.isEmpty() && folders.isEmpty())
        return config; // the system's store, which Qt reads as it needs it
    QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
    if (!file.isEmpty())
        authorities += QSslCertificate::fromPath(file, QSsl::Pem);
    for (const QString& folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        authorities +=
            QSslCertificate::fromPath(QDir(folder).filePath(QStringLiteral("*")), QSsl::Pem,
                                      QSslCertificate::PatternSyntax::Wildcard);
    config.setCaCertificates(authorities);
    return config;
}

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
    if (Running)
        return;
    Job = std::move(job);
    Running = true;
    Closing = false;
    Tls = false;
    Broken = false;
    Current = Stage::Connecting;
    Result = {};
    CertificateErrors.clear();
    Offered = {};
    Pending.clear();
    ReplyCode = -1;
    ReplyLines.clear();
    LastVerb = QT_TR_NOOP("connecting");

    Socket = new QSslSocket(this);
    // Bounds what Qt buffers ahead of us, whatever the server sends.
    Socket->setReadBufferSize(Settings.MaxReplyLineLength + 2);
    Socket->setSslConfiguration(MailTlsConfiguration());
    connect(Socket, &QSslSocket::connected, this, [this] {
        if (Job.Server.ImplicitTls)
            StepTimer.start(Settings.ReplyTimeoutMs); // now the handshake
        else
            ExpectReply(Stage::Greeting);
    });
    connect(Socket, &QSslSocket::encrypted, this, &SmtpClient::Handshaken);
    connect(Socket, &QSslSocket::sslErrors, this,
            [this](const QList<QSslError>& errors) { CertificateErrors = errors; });
    connect(Socket, &QSslSocket::readyRead, this, &SmtpClient::ReadReplies);
    connect(Socket, &QSslSocket::errorOccurred, this, &SmtpClient::SocketError);
    connect(Socket, &QSslSocket::disconnected, this, [this] {
        if (Closing) {
            Complete();
            return;
        }
        ReadReplies();
        Fail(SendKind::ConnectionLost, tr("The server closed the connection."));
    });

    TotalTimer.start(Settings.TotalTimeoutMs);
    QMetaObject::invokeMethod(this, &SmtpClient::Connect, Qt::QueuedConnection);
}

void SmtpClient::Cancel() {
    if (!Running)
        return;
    if (!Closing)
        Result = {SendKind::Cancelled, tr("Sending was cancelled.")};
    Complete();
}

void SmtpClient::Connect() {
    if (!Running || Socket->state() != QAbstractSocket::UnconnectedState)
        return;
    StepTimer.start(Settings.ConnectTimeoutMs);
    if (Job.Server.ImplicitTls)
        Socket->connectToHostEncrypted(Job.Server.Host, Job.Server.Port);
    else
        Socket->connectToHost(Job.Server.Host, Job.Server.Port);
}

void SmtpClient::Handshaken() {
    Tls = true;
    if (Current == Stage::Connecting)
        ExpectReply(Stage::Greeting); // smtps://: the greeting comes encrypted
    else if (Current == Stage::TlsHandshake)
        SendHello(); // what the server announced in clear no longer counts
}

void SmtpClient::SendHello() {
    QString name = Settings.HeloName.isEmpty() ? QHostInfo::localHostName() : Settings.HeloName;
    if (name.isEmpty())
        name = QStringLiteral("localhost");
    Offered = {};
    Command("EHLO " + name.toUtf8(), Stage::Ehlo, "EHLO");
}

void SmtpClient::Hello(const SmtpReply& reply) {
    if (Current == Stage::Ehlo && reply.Code != 250) {
        QString name = Settings.HeloName.isEmpty() ? QHostInfo::localHostName() : Settings.HeloName;
        if (name.isEmpty())
            name = QStringLiteral("localhost");
        Command("HELO " + name.toUtf8(), Stage::Helo, "HELO");
        return;
    }
    if (reply.Code != 250) {
        Fail(SendKind::ProtocolError,
             tr("The server refused the greeting: %1").arg(Refusal(reply)));
        return;
    }
    // The first line names the server; each further one is an extension
    // keyword with its parameters (RFC 5321, 4.1.1.1).
    if (Current == Stage::Ehlo) {
        for (qsizetype i = 1; i < reply.Lines.size(); ++i) {
            const QList<QByteArray> words = reply.Lines[i].simplified().toUpper().split(' ');
            const QByteArray& keyword = words.first();
            if (keyword == "STARTTLS")
                Offered.StartTls = true;
            else if (keyword == "8BITMIME")
                Offered.EightBitMime = true;
            else if (keyword == "SMTPUTF8")
                Offered.SmtpUtf8 = true;
            else if (keyword == "AUTH")
                Offered.Auth += words.mid(1);
            else if (keyword.startsWith("AUTH=")) // the form of older servers
                Offered.Auth += QList<QByteArray>{keyword.mid(5)} + words.mid(1);
        }
    }
    AfterHello();
}

void SmtpClient::AfterHello() {
    if (!Tls) {
        if (Offered.StartTls) {
            Command("STARTTLS", Stage::StartTls, "STARTTLS");
            return;
        }
        const bool loopback = Settings.ClearSignInToLoopback && Socket->peerAddress().isLoopback();
        if (!Job.UserName.isEmpty() && !loopback) {
            Fail(SendKind::TlsNotOffered,
                 tr("The server %1 offers no encryption (STARTTLS), and the password must not "
                    "travel in clear. Write the host as smtps://%1 if the server takes TLS "
                    "from the start.")
                     .arg(Job.Server.Host));
            return;
        }
    }
    SendReset();
}

void SmtpClient::TlsReady(const SmtpReply& reply) {
    if (reply.Code != 220) {
        Fail(SendKind::TlsFailed,
             tr("The server offered encryption and then refused it: %1").arg(Refusal(reply)));
        return;
    }
    // Whatever came with or after the 220 was sent before the handshake and
    // could be an attacker's; it is dropped unread (RFC 3207, 4.2).
    Pending.clear();
    Socket->readAll();
    ExpectReply(Stage::TlsHandshake);
    Socket->startClientEncryption();
}

void SmtpClient::SendReset() {
    Command("RSET", Stage::Reset, "RSET");
}

void SmtpClient::Authenticate() {
    const QByteArray user = Job.UserName.toUtf8();
    if (Offered.Auth.contains("PLAIN")) {
        // authorization identity (empty), NUL, user, NUL, password (RFC 4616)
        QByteArray token;
        token.append('\0').append(user).append('\0').append(Job.Password.toUtf8());
        Command("AUTH PLAIN " + token.toBase64(), Stage::AuthPlain, "AUTH");
    } else if (Offered.Auth.contains("LOGIN")) {
        Command("AUTH LOGIN", Stage::AuthLoginUser, "AUTH");
    } else if (Offered.Auth.isEmpty()) {
        Fail(SendKind::AuthNotOffered,
             tr("The server offers no sign-in. Clear the user name to send without one."));
    } else {
        Fail(SendKind::AuthNotOffered,
             tr("The server offers no sign-in that this program knows (PLAIN or LOGIN)."));
    }
}

void SmtpClient::Authenticated(const SmtpReply& reply) {
    if (Current == Stage::AuthLoginUser && reply.Code == 334) {
        Command(Job.UserName.toUtf8().toBase64(), Stage::AuthLoginPassword, "AUTH");
        return;
    }
    if (Current == Stage::AuthLoginPassword && reply.Code == 334) {
        Command(Job.Password.toUtf8().toBase64(), Stage::AuthLoginDone, "AUTH");
        return;
    }
    if ((Current == Stage::AuthPlain || Current == Stage::AuthLoginDone) && reply.Code == 235) {
        SendMailFrom();
        return;
    }
    Fail(SendKind::AuthRefused,
         tr("The server refused the sign-in as %1: %2").arg(Job.UserName, Refusal(reply)));
}

void SmtpClient::SendMailFrom() {
    // An address beyond ASCII needs the server's SMTPUTF8 (RFC 6531, 3.4).
    QList<QByteArray> addresses{Job.Sender};
    addresses += Job.Recipients;
    const auto wide = std::find_if(addresses.begin(), addresses.end(),
                                   [](const QByteArray& a) { return !IsAscii(a); });
    if (wide != addresses.end() && !Offered.SmtpUtf8) {
        Fail(SendKind::NonAsciiAddress,
             tr("The address %1 holds characters beyond ASCII, and the server does not "
                "take such addresses (it offers no SMTPUTF8).")
                 .arg(QString::fromUtf8(*wide)));
        return;
    }
    EightBitBody =
        ChooseBodyEncoding(Job.Message.Body, Offered.EightBitMime) == BodyEncoding::EightBit;
    QByteArray line = "MAIL FROM:<" + Job.Sender + '>';
    if (EightBitBody)
        line += " BODY=8BITMIME"; // RFC 6152
    if (wide != addresses.end())
        line += " SMTPUTF8";
    Command(line, Stage::MailFrom, "MAIL FROM");
}

void SmtpClient::MailFromReplied(const SmtpReply& reply) {
    if (reply.Code != 250) {
        Fail(SendKind::SenderRefused, tr("The server refused the sender %1: %2")
                                          .arg(QString::fromUtf8(Job.Sender), Refusal(reply)));
        return;
    }
    NextRecipient = 0;
    SendRcptTo();
}

void SmtpClient::SendRcptTo() {
    if (NextRecipient < Job.Recipients.size())
        Command("RCPT TO:<" + Job.Recipients[NextRecipient] + '>', Stage::RcptTo, "RCPT TO");
    else
        Command("DATA", Stage::Data, "DATA");
}

void SmtpClient::RcptToReplied(const SmtpReply& reply) {
    if (reply.Code != 250 && reply.Code != 251) {
        Fail(SendKind::RecipientRefused,
             tr("The server refused the recipient %1: %2")
                 .arg(QString::fromUtf8(Job.Recipients[NextRecipient]), Refusal(reply)));
        return;
    }
    ++NextRecipient;
    SendRcptTo();
}

void SmtpClient::DataReplied(const SmtpReply& reply) {
    if (reply.Code != 354) {
        Fail(SendKind::MessageRefused,
             tr("The server refused to take the message: %1").arg(Refusal(reply)));
        return;
    }
    LastVerb = QT_TR_NOOP("the message");
    if (Socket->write(FormatMessage(Job.Message, Offered.EightBitMime)) < 0) {
        Fail(SendKind::ConnectionLost,
             tr("The message could not be sent: %1").arg(Socket->errorString()));
        return;
    }
    ExpectReply(Stage::Content);
}

void SmtpClient::ContentReplied(const SmtpReply& reply) {
    if (reply.Code != 250) {
        Fail(SendKind::MessageRefused,
             tr("The server refused the message: %1").arg(Refusal(reply)));
        return;
    }
    Finish({SendKind::Sent, {}});
}

void SmtpClient::Command(const QByteArray& line, Stage next, const char* verb) {
    LastVerb = verb;
    if (Socket->write(line + "\r\n") < 0) {
        Fail(SendKind::ConnectionLost,
             tr("The command could not be sent: %1").arg(Socket->errorString()));
        return;
    }
    ExpectReply(next);
}

void SmtpClient::ExpectReply(Stage next) {
    Current = next;
    StepTimer.start(Settings.ReplyTimeoutMs);
}

void SmtpClient::Dispatch(const SmtpReply& reply) {
    switch (Current) {
    case Stage::Greeting:
        if (reply.Code == 220)
            SendHello();
        else
            Fail(SendKind::ProtocolError,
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
        if (Job.UserName.isEmpty())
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
    case Stage::TlsHandshake:
    case Stage::Closing:
        return;
    }
}

void SmtpClient::ReadReplies() {
    const qsizetype limit = Settings.MaxReplyLineLength;
    const QString tooLong =
        tr("The server sent a reply line longer than %1 characters.").arg(limit);
    while (Running && !Closing && Current != Stage::Connecting && Current != Stage::TlsHandshake) {
        const qsizetype end = Pending.indexOf('\n');
        if (end < 0) {
            // Room for the longest line and its CR LF, and not a byte more.
            if (Pending.size() >= limit + 2) {
                Fail(SendKind::ProtocolError, tooLong);
                return;
            }
            if (Socket->bytesAvailable() <= 0)
                return;
            Pending += Socket->read(limit + 2 - Pending.size());
            continue;
        }
        QByteArray line = Pending.left(end);
        Pending.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > limit) {
            Fail(SendKind::ProtocolError, tooLong);
            return;
        }
        TakeLine(line);
    }
}

// A reply is one or more lines "ddd-text" ending with "ddd text" or "ddd"
// of the same code (RFC 5321, 4.2.1); empty lines before it are skipped.
void SmtpClient::TakeLine(const QByteArray& line) {
    if (line.isEmpty() && ReplyCode < 0)
        return;
    bool isNumber = line.size() >= 3;
    for (int i = 0; isNumber && i < 3; ++i)
        isNumber = line[i] >= '0' && line[i] <= '9';
    const char next = line.size() > 3 ? line[3] : ' ';
    if (!isNumber || (next != ' ' && next != '-')) {
        Fail(SendKind::ProtocolError, tr("The server's reply is not one of SMTP."));
        return;
    }
    const int code = line.left(3).toInt();
    if (ReplyCode < 0)
        ReplyCode = code;
    if (ReplyLines.size() < MaxKeptReplyLines)
        ReplyLines.append(line.mid(4));
    if (code != ReplyCode || next != ' ')
        return;
    const SmtpReply reply{ReplyCode, ReplyLines};
    ReplyCode = -1;
    ReplyLines.clear();
    StepTimer.stop();
    Dispatch(reply);
}

void SmtpClient::SocketError() {
    if (!Running)
        return;
    if (Closing) {
        Complete(); // the connection is gone; QUIT went or never will
        return;
    }
    // QUIT has no way out any more.
    Broken = true;
    const QString& host = Job.Server.Host;
    switch (Socket->error()) {
    case QAbstractSocket::HostNotFoundError:
        Fail(SendKind::HostNotFound, tr("Cannot find the mail host %1.").arg(host));
        return;
    case QAbstractSocket::ConnectionRefusedError:
        Fail(SendKind::ConnectionRefused, tr("The mail host %1 refused the connection on port %2.")
                                              .arg(host)
                                              .arg(Job.Server.Port));
        return;
    case QAbstractSocket::SslHandshakeFailedError:
        if (!CertificateErrors.isEmpty()) {
            Fail(SendKind::CertificateUntrusted,
                 tr("The certificate of %1 is not trusted: %2")
                     .arg(host, CertificateErrors.first().errorString()));
            return;
        }
        Fail(SendKind::TlsFailed,
             tr("The encrypted connection to %1 failed: %2").arg(host, Socket->errorString()));
        return;
    case QAbstractSocket::RemoteHostClosedError:
        ReadReplies(); // a last reply may have come with the close
        Fail(SendKind::ConnectionLost, tr("The server closed the connection."));
        return;
    default:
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
    if (Current == Stage::Connecting && Socket->state() != QAbstractSocket::ConnectedState)
        Fail(SendKind::Timeout, tr("The mail host %1 did not take the connection within %2 "
                                   "seconds.")
                                    .arg(Job.Server.Host)
                                    .arg(Settings.ConnectTimeoutMs / 1000));
    else if (Current == Stage::Connecting || Current == Stage::TlsHandshake)
        Fail(SendKind::Timeout,
             tr("The encrypted connection to %1 was not set up in time.").arg(Job.Server.Host));
    else
        Fail(SendKind::Timeout,
             tr("The server did not answer in time (after %1).").arg(tr(LastVerb)));
}

void SmtpClient::Finish(SendResult result) {
    if (!Running || Closing)
        return;
    Result = std::move(result);
    Closing = true;
    Current = Stage::Closing;
    StepTimer.stop();
    TotalTimer.stop();
    // QUIT goes on a plain connection or an established TLS one, never into
    // a handshake; its reply is not awaited.
    if (!Broken && Socket->state() == QAbstractSocket::ConnectedState &&
        (Socket->mode() == QSslSocket::UnencryptedMode || Socket->isEncrypted())) {
        Socket->write("QUIT\r\n");
        CloseTimer.start(Settings.CloseTimeoutMs);
        // "disconnected", from inside this call or later, completes the attempt.
        Socket->disconnectFromHost();
        if (Running && Socket->state() == QAbstractSocket::UnconnectedState)
            Complete();
        return;
    }
    Complete();
}

void SmtpClient::Complete() {
    if (!Running)
        return;
    Running = false;
    Closing = false;
    StepTimer.stop();
    TotalTimer.stop();
    CloseTimer.stop();
    if (Socket) {
        Socket->disconnect(this);
        Socket->abort();
        Socket->deleteLater();
        Socket = nullptr;
    }
    emit Finished(Result);
}

// The server's words, as plain one-line text; should the server repeat the
// password (or its encoded forms), it does not reach the user's screen.
QString SmtpClient::ServerText(const SmtpReply& reply) const {
    QString text = QString::fromUtf8(reply.Lines.join(' '));
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    text = text.simplified();
    if (!Job.Password.isEmpty()) {
        const QByteArray password = Job.Password.toUtf8();
        QByteArray token;
        token.append('\0').append(Job.UserName.toUtf8()).append('\0').append(password);
        for (const QByteArray& secret : {password, password.toBase64(), token.toBase64()})
            text.replace(QString::fromUtf8(secret), QStringLiteral("********"));
    }
    if (text.size() > MaxServerText)
        text = text.left(MaxServerText) + QStringLiteral("...");
    return text;
}

QString SmtpClient::Refusal(const SmtpReply& reply) const {
    const QString text = ServerText(reply);
    return text.isEmpty() ? QString::number(reply.Code)
                          : QStringLiteral("%1 %2").arg(reply.Code).arg(text);
}
