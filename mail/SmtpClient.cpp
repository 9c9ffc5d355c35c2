#include "SmtpClient.h"

#include <QDeadlineTimer>
#include <QHostInfo>
#include <QTcpSocket>

SmtpClient::SmtpClient(SmtpSettings settings) : Settings(std::move(settings)) {}

SmtpClient::~SmtpClient() = default;

bool SmtpClient::Send(const QString& host, const QByteArray& sender,
                      const QList<QByteArray>& recipients, const QByteArray& data) {
    Error.clear();
    Pending.clear();
    bool sent = Connect(host) && Hello() && Reset() && MailFrom(sender);
    for (qsizetype i = 0; sent && i < recipients.size(); ++i)
        sent = RcptTo(recipients[i]);
    sent = sent && Data() && SendContent(data);
    Quit();
    return sent;
}

bool SmtpClient::Fail(const QString& why) {
    Error = why;
    return false;
}

bool SmtpClient::Connect(const QString& host) {
    Socket = std::make_unique<QTcpSocket>();
    // Bounds what Qt buffers ahead of us, whatever the server sends.
    Socket->setReadBufferSize(Settings.MaxReplyLineLength + 2);
    Socket->connectToHost(host, Settings.Port);
    if (!Socket->waitForConnected(Settings.ConnectTimeoutMs))
        return Fail(QStringLiteral("connect to %1:%2: %3")
                        .arg(host)
                        .arg(Settings.Port)
                        .arg(Socket->errorString()));
    const std::optional<int> greeting = ReadReply();
    if (!greeting)
        return false;
    if (*greeting != 220)
        return Fail(QStringLiteral("greeting %1").arg(*greeting));
    return true;
}

bool SmtpClient::Hello() {
    QString name = Settings.HeloName.isEmpty() ? QHostInfo::localHostName() : Settings.HeloName;
    if (name.isEmpty())
        name = QStringLiteral("localhost");
    std::optional<int> reply;
    if (!Command("EHLO " + name.toUtf8(), reply))
        return false;
    if (*reply == 250)
        return true; // the extensions it lists are not used
    if (!Command("HELO " + name.toUtf8(), reply))
        return false;
    return *reply == 250 || Fail(QStringLiteral("HELO refused with %1").arg(*reply));
}

bool SmtpClient::Reset() {
    std::optional<int> reply;
    return Command("RSET", reply);
}

bool SmtpClient::MailFrom(const QByteArray& sender) {
    std::optional<int> reply;
    if (!Command("MAIL FROM:<" + sender + '>', reply))
        return false;
    return *reply == 250 || Fail(QStringLiteral("MAIL FROM refused with %1").arg(*reply));
}

bool SmtpClient::RcptTo(const QByteArray& recipient) {
    std::optional<int> reply;
    if (!Command("RCPT TO:<" + recipient + '>', reply))
        return false;
    return *reply == 250 || *reply == 251 ||
           Fail(QStringLiteral("RCPT TO:<%1> refused with %2")
                    .arg(QString::fromUtf8(recipient))
                    .arg(*reply));
}

bool SmtpClient::Data() {
    std::optional<int> reply;
    if (!Command("DATA", reply))
        return false;
    return *reply == 354 || Fail(QStringLiteral("DATA refused with %1").arg(*reply));
}

bool SmtpClient::SendContent(const QByteArray& data) {
    if (!Write(data))
        return false;
    const std::optional<int> reply = ReadReply();
    if (!reply)
        return false;
    return *reply == 250 || Fail(QStringLiteral("message refused with %1").arg(*reply));
}

void SmtpClient::Quit() {
    if (!Socket)
        return;
    if (Socket->state() == QAbstractSocket::ConnectedState) {
        Socket->write("QUIT\r\n");
        // The reply to QUIT is not awaited; the command only has to leave.
        Socket->disconnectFromHost();
        if (Socket->state() != QAbstractSocket::UnconnectedState)
            Socket->waitForDisconnected(Settings.CloseTimeoutMs);
    }
    Socket->abort();
    Socket.reset();
}

bool SmtpClient::Command(const QByteArray& line, std::optional<int>& reply) {
    if (!Write(line + "\r\n"))
        return false;
    reply = ReadReply();
    return reply.has_value();
}

bool SmtpClient::Write(const QByteArray& bytes) {
    if (Socket->write(bytes) != bytes.size())
        return Fail(QStringLiteral("write: %1").arg(Socket->errorString()));
    QDeadlineTimer deadline(Settings.ReplyTimeoutMs);
    while (Socket->bytesToWrite() > 0) {
        if (!Socket->waitForBytesWritten(deadline.remainingTime()))
            return Fail(QStringLiteral("write: %1").arg(Socket->errorString()));
    }
    return true;
}

// A reply is one or more lines "ddd-text" ending with "ddd text" or "ddd"
// of the same code (RFC 5321, 4.2.1); empty lines before it are skipped.
std::optional<int> SmtpClient::ReadReply() {
    QDeadlineTimer deadline(Settings.ReplyTimeoutMs);
    int code = -1;
    for (;;) {
        const std::optional<QByteArray> line = ReadLine(deadline.remainingTime());
        if (!line)
            return std::nullopt;
        if (line->isEmpty() && code < 0)
            continue;
        bool isNumber = line->size() >= 3;
        for (int i = 0; isNumber && i < 3; ++i)
            isNumber = line->at(i) >= '0' && line->at(i) <= '9';
        const char next = line->size() > 3 ? line->at(3) : ' ';
        if (!isNumber || (next != ' ' && next != '-')) {
            Fail(QStringLiteral("malformed reply line"));
            return std::nullopt;
        }
        const int lineCode = line->left(3).toInt();
        if (code < 0)
            code = lineCode;
        if (lineCode == code && next == ' ')
            return code;
    }
}

std::optional<QByteArray> SmtpClient::ReadLine(qint64 deadlineMs) {
    QDeadlineTimer deadline(deadlineMs);
    const qsizetype limit = Settings.MaxReplyLineLength;
    for (;;) {
        // Checked before every line, not only while waiting: a server that
        // keeps sending lines must not hold the command beyond the limit.
        if (deadline.hasExpired()) {
            Fail(QStringLiteral("no reply in time"));
            return std::nullopt;
        }
        const qsizetype end = Pending.indexOf('\n');
        if (end >= 0) {
            QByteArray line = Pending.left(end);
            Pending.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.size() > limit) {
                Fail(QStringLiteral("reply line longer than %1 characters").arg(limit));
                return std::nullopt;
            }
            return line;
        }
        // Room for the longest line and its CR LF, and not a byte more.
        if (Pending.size() >= limit + 2) {
            Fail(QStringLiteral("reply line longer than %1 characters").arg(limit));
            return std::nullopt;
        }
        if (Socket->bytesAvailable() == 0) {
            if (Socket->state() != QAbstractSocket::ConnectedState) {
                Fail(QStringLiteral("connection closed"));
                return std::nullopt;
            }
            if (!Socket->waitForReadyRead(deadline.remainingTime())) {
                Fail(Socket->error() == QAbstractSocket::SocketTimeoutError
                         ? QStringLiteral("no reply in time")
                         : QStringLiteral("read: %1").arg(Socket->errorString()));
                return std::nullopt;
            }
        }
        Pending += Socket->read(limit + 2 - Pending.size());
    }
}
