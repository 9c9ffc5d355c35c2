// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MailServer.h"
#include "MailTls.h"
#include "SendResult.h"
#include "SmtpExtensions.h"
#include "SmtpMessage.h"
#include "SmtpRefusal.h"
#include "SmtpReplyReader.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QTimer>

class QSslSocket;

// Settings of the client; the program uses the defaults, tests shorten them.
struct SmtpSettings {
    quint16 Port = 25;            // for a host written without a port
    quint16 TlsPort = 465;        // for smtps:// without a port
    int ConnectTimeoutMs = 15000; // the TCP connection (the system resolver bounds the lookup)
    int ReplyTimeoutMs = 60000;   // each reply of the server, and the TLS handshake
    int TotalTimeoutMs = 120000;  // the attempt up to the message's final "."
    // The reply to the final "." may take 10 minutes while the server
    // delivers (RFC 5321, 4.5.3.2.6).
    int DataEndTimeoutMs = 600000;
    int MaxReplyLineLength = 16384; // a longer reply line fails the attempt
    int CloseTimeoutMs = 2000;      // for QUIT to leave before the socket closes
    int NameLookupTimeoutMs = 5000; // for the fully qualified host name, then an address literal
    QString HeloName;               // empty: the machine's fully qualified name (GreetingName)
    // Only tests set this, to reach the sign-in steps with a scripted server
    // that offers no TLS: the program never signs in without encryption,
    // not even to a server on this machine, where another local user may
    // listen on the port in the real server's place.
    bool ClearSignInToLoopback = false;
};

// Everything one attempt needs, checked and ready (see PrepareMail).
struct SmtpJob {
    MailServer Server;
    QString UserName; // empty: no sign-in
    QString Password;
    QByteArray Sender;            // the envelope sender, UTF-8
    QList<QByteArray> Recipients; // the envelope recipients, UTF-8
    SmtpMessage Message;          // formatted once the server's extensions are known
};

// An SMTP client driven by its socket's signals, so the thread that runs it
// stays free; one attempt per Start, each with its own connection that ends
// closed, so nothing of a failed attempt reaches the next one.
//
// The exchange follows RFC 5321: greeting 220, EHLO (HELO when EHLO is
// refused), STARTTLS and EHLO again when offered on a plain connection (RFC
// 3207), RSET, AUTH when a user name is set (RFC 4954), MAIL FROM, RCPT TO
// for each recipient, DATA, the message, QUIT without waiting for its reply.
// TLS checks the certificate against the system's store (plus SSL_CERT_FILE
// and SSL_CERT_DIR when set, read off this thread: LoadMailTlsAuthorities)
// and the server's name; a failed check fails the attempt. A password never
// travels in clear. MAIL FROM declares the message's size when the server
// offers SIZE (RFC 1870). A refusal names the party its reply names
// (RefusedPartyOf), whatever the step; a 4xx one is marked temporary.
//
// Time limits: the connection, each reply, and the whole attempt up to the
// final "." of the message; after that, only the wait for the server's
// acceptance, up to 10 minutes. An attempt that ends in that wait (time-out,
// closed connection, Cancel) is Unconfirmed: the server may have the mail.
class SmtpClient : public QObject {
    Q_OBJECT

public:
    explicit SmtpClient(SmtpSettings settings = {}, QObject* parent = nullptr);
    ~SmtpClient() override;

    // Starts an attempt. Finished follows once, never from inside Start.
    void Start(SmtpJob job);

    // Drops the connection at once, without QUIT, and reports Cancelled
    // from inside this call; Unconfirmed while the server is still to answer
    // the final "."; Sent after it has accepted the message. Nothing when no
    // attempt runs.
    void Cancel();

    bool IsRunning() const { return State.Running; }

signals:
    // Sent once the server has accepted the message with 250 after the final
    // ".", whatever happens at QUIT.
    void Finished(const SendResult& result);

private:
    // The reply the client waits for.
    enum class Stage {
        Connecting,        // TCP connection (and the handshake of smtps://)
        Greeting,          // 220
        NameLookup,        // no reply: the greeting name is still being looked up
        Ehlo,              // 250, else HELO
        Helo,              // 250
        StartTls,          // 220, then the handshake
        TlsHandshake,      // the handshake after STARTTLS
        Reset,             // any
        AuthPlain,         // 235
        AuthLoginUser,     // 334, then the user name
        AuthLoginPassword, // 334, then the password
        AuthLoginDone,     // 235
        MailFrom,          // 250
        RcptTo,            // 250 or 251
        Data,              // 354
        Content,           // 250
        Closing,           // QUIT sent, waiting for the socket to close
    };

    // The protocol steps. Each sends its command and sets the stage whose
    // reply the matching handler below takes; a handler either starts the
    // next step or fails the attempt with the kind given.
    void Connect();   // errors: HostNotFound, ConnectionRefused, Timeout, TLS kinds
    void SendHello(); // EHLO, once the greeting name is known
    void Hello(const SmtpReply& reply);           // EHLO/HELO: ProtocolError when HELO is refused
    void AfterHello();                            // STARTTLS, or TlsNotOffered, or RSET
    void TlsReady(const SmtpReply& reply);        // STARTTLS refused: TlsFailed
    void SendReset();                             // RSET; any reply
    void Authenticate();                          // AUTH PLAIN or LOGIN: AuthNotOffered
    void Authenticated(const SmtpReply& reply);   // AuthRefused
    void SendMailFrom();                          // NonAsciiAddress without SMTPUTF8
    void MailFromReplied(const SmtpReply& reply); // SenderRefused (or as Refused names it)
    void SendRcptTo();
    void RcptToReplied(const SmtpReply& reply);  // RecipientRefused, MailRefused (or as named)
    void DataReplied(const SmtpReply& reply);    // MessageRefused (or as named)
    void ContentReplied(const SmtpReply& reply); // MessageRefused (or as named)
    // The message's last byte has left: only the final reply is awaited.
    void MessageWentOut();
    bool AwaitingConfirmation() const {
        return State.Current == Stage::Content && State.MessageOut;
    }

    // The attempt's socket, trusting those authorities.
    void CreateSocket(const MailTlsAuthorities& trusted);
    void Command(const QByteArray& line, Stage next, const char* verb);
    void ExpectReply(Stage next);
    void Dispatch(const SmtpReply& reply);
    void ReadReplies();
    bool TakesReplies() const;
    QString HeloName() const;
    void SocketError();
    void Handshaken();
    void StepTimedOut();

    // Ends the attempt with the result: QUIT when a command may still be
    // sent, then the socket closes and Finished follows.
    void Finish(SendResult result);
    void Fail(SendKind kind, const QString& detail) { Finish({kind, detail}); }
    // Fails for the server's refusal: a 4xx reply is temporary and says so.
    void FailOn(const SmtpReply& reply, SendKind kind, const QString& detail);
    // Fails for a refusal of MAIL FROM, RCPT TO, DATA or the message, naming
    // the party the reply names, or the step's own when it names none.
    void Refused(const SmtpReply& reply);
    // Fails while the server is still to answer the final ".".
    void FailUnconfirmed(const QString& detail);
    void Complete();
    QString Refusal(const SmtpReply& reply) const;

    SmtpSettings Settings;
    QSslSocket* Socket = nullptr; // of the running attempt, once the TLS library is loaded
    quint64 Attempts = 0;         // tells a late answer of an earlier attempt apart

    // Everything one attempt knows; Start begins each with a fresh one.
    struct Attempt {
        SmtpJob Job;
        Stage Current = Stage::Connecting;
        bool Running = false;
        bool Closing = false;
        bool Tls = false;
        bool Broken = false; // the socket reported an error: no QUIT
        SendResult Result;
        QList<QSslError> CertificateErrors; // of the last handshake
        SmtpExtensions Offered;             // by the last EHLO
        bool EightBitBody = false;          // the body goes as 8-bit with BODY=8BITMIME
        QByteArray Payload;                 // what follows DATA, formatted at MAIL FROM
        bool MessageOut = false;            // the whole payload has left the socket
        QString FullHostName;               // for EHLO, once looked up
        bool NameKnown = false;
        qsizetype NextRecipient = 0;
        const char* LastVerb = ""; // for error texts; never the command's arguments
        SmtpReplyReader Replies;
    } State;

    QTimer StepTimer;  // the connection, one reply, or a handshake
    QTimer TotalTimer; // the whole attempt up to the final "."
    QTimer CloseTimer; // QUIT on its way out
};
