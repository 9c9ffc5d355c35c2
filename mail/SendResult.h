// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How an attempt to send ended. Every kind but Sent and Cancelled fails the
// attempt; the kinds up to NonAsciiAddress are found before any connection
// is made, NonAsciiAddress once the server has said what it accepts.
enum class SendKind {
    Sent,
    Cancelled,            // the user stopped it; nothing counts as sent
    InvalidValue,         // a value or body line holds a line break or NUL
    BadHost,              // no mail host, or not a form the program reads
    NoSender,             // the sender line is empty
    NoRecipient,          // the recipient line names nobody
    BadAddress,           // an address without local part and domain, or with a comma
    NonAsciiAddress,      // an address beyond ASCII and the server offers no SMTPUTF8
    HostNotFound,         // the host name does not resolve
    ConnectionRefused,    // nothing listens on that port
    Timeout,              // the connection, a reply or the whole attempt took too long
    ConnectionLost,       // the connection broke or the server closed it
    TlsNotOffered,        // a sign-in would travel in clear: no STARTTLS
    TlsFailed,            // the TLS handshake failed or STARTTLS was refused
    CertificateUntrusted, // the server's certificate failed the checks
    AuthNotOffered,       // a user name is set and no known sign-in is offered
    AuthRefused,          // the server refused the user name and password
    SenderRefused,        // MAIL FROM refused
    RecipientRefused,     // RCPT TO refused
    MessageRefused,       // DATA or the message itself refused
    ClientRefused,        // this computer refused: its address or its greeting name
    MailRefused,          // refused at the recipient step, the reply naming no party
    Unconfirmed,          // the whole message went out, the server's acceptance never came
    ProtocolError,        // a reply the exchange does not allow, or no reply at all
};

// The end of one attempt: its kind and, for a failure, the reason in plain
// words for the third line of the error box. The password never appears in it.
// Temporary marks a refusal with a 4xx code (RFC 5321, 4.2.1): the same mail
// may go through later.
struct SendResult {
    SendKind Kind = SendKind::ProtocolError;
    QString Detail;
    bool Temporary = false;

    bool Sent() const { return Kind == SendKind::Sent; }
};
