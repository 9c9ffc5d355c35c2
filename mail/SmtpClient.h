#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTcpSocket;

// Settings of the client; the program uses the defaults, tests shorten them.
struct SmtpSettings {
    quint16 Port = 25;
    int ConnectTimeoutMs = 15000;   // the TCP connection (the system resolver bounds the lookup)
    int ReplyTimeoutMs = 60000;     // each reply of the server
    int MaxReplyLineLength = 16384; // a longer reply line fails the attempt
    int CloseTimeoutMs = 2000;      // for QUIT to leave before the socket closes
    QString HeloName;               // empty: the machine's host name
};

// A blocking SMTP client without authentication, one attempt per Send. Each
// attempt opens its own connection and ends with it closed, so nothing of a
// failed attempt reaches the next one. The exchange follows RFC 5321: greeting
// 220, EHLO (HELO when EHLO is refused), RSET, MAIL FROM, RCPT TO for each
// recipient, DATA, the message, QUIT without waiting for its reply.
class SmtpClient {
public:
    explicit SmtpClient(SmtpSettings settings = {});
    ~SmtpClient();

    // True once the server has accepted the message with 250 after the final
    // ".", whatever happens at QUIT. `data` is the message ready for the wire,
    // dot-stuffed and ending in ".\r\n".
    bool Send(const QString& host, const QByteArray& sender, const QList<QByteArray>& recipients,
              const QByteArray& data);

    // Why the last attempt failed, in the client's words (never shown to the user).
    QString ErrorText() const { return Error; }

private:
    // Each step returns false after setting Error when the attempt must stop.
    bool Connect(const QString& host);        // TCP connection and greeting 220
    bool Hello();                             // EHLO, or HELO when EHLO is refused
    bool Reset();                             // RSET, any reply
    bool MailFrom(const QByteArray& sender);  // must be 250
    bool RcptTo(const QByteArray& recipient); // must be 250 or 251
    bool Data();                              // must be 354
    bool SendContent(const QByteArray& data); // the message, must be 250
    void Quit();                              // QUIT if still connected, then close

    bool Command(const QByteArray& line, std::optional<int>& reply);
    bool Write(const QByteArray& bytes);
    std::optional<int> ReadReply(); // the reply's code
    std::optional<QByteArray> ReadLine(qint64 deadlineMs);
    bool Fail(const QString& why);

    SmtpSettings Settings;
    std::unique_ptr<QTcpSocket> Socket;
    QByteArray Pending; // bytes received and not yet taken as lines
    QString Error;
};
