// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A reply of the server: its code and the text of each line after the code.
struct SmtpReply {
    int Code = 0;
    QList<QByteArray> Lines;

    bool operator==(const SmtpReply&) const = default;
};

// Why the server's bytes are not SMTP replies.
enum class SmtpReplyError {
    None,
    NoCode,       // a line that does not start with three digits (an empty line inside a reply)
    BadSeparator, // the code is followed by something other than a space, a hyphen or the line end
    LineTooLong,  // a line longer than the limit, its CR LF not counted
};

// Takes the server's bytes as they come, in pieces of any size, and returns
// the replies they complete; no socket involved.
//
// A reply is one or more lines "ddd-text" ending with "ddd text" or "ddd"
// (RFC 5321, 4.2.1): it ends at the first line that carries the reply's first
// code followed by a space or nothing; a line with another code inside it
// counts as one of its lines. A line ends at LF, a CR before the LF is
// dropped; empty lines before a reply are skipped. Up to MaxKeptLines lines
// of a reply are kept, the rest read and dropped, so a server that talks
// without end costs no memory. The first error ends the reading: every later
// Feed returns nothing.
class SmtpReplyReader {
public:
    static constexpr qsizetype MaxKeptLines = 100;

    SmtpReplyReader() = default;
    explicit SmtpReplyReader(qsizetype maxLineLength) : MaxLineLength(maxLineLength) {}

    struct Output {
        QList<SmtpReply> Replies;                    // complete, in order
        SmtpReplyError Error = SmtpReplyError::None; // met after the replies
    };

    Output Feed(QByteArrayView bytes);

    // Drops a reply begun and bytes not yet a line (at STARTTLS, RFC 3207, 4.2).
    void DropPending();

    SmtpReplyError Error() const { return Failure; }

private:
    SmtpReplyError TakeLine(QByteArrayView line, QList<SmtpReply>& replies);

    qsizetype MaxLineLength = 16384;
    QByteArray Pending; // bytes of a line not yet ended
    int Code = -1;      // the code of the reply being read, -1 between replies
    QList<QByteArray> Lines;
    SmtpReplyError Failure = SmtpReplyError::None;
};
