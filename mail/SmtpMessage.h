#pragma once

#include "Recipients.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// What goes out after DATA: the header lines, an empty line, the body with
// dot-stuffing and the closing ".", every line ending in CR LF.
struct SmtpMessage {
    QString Sender; // the From address, as it stands
    QString Subject;
    QList<MailAddress> Recipients; // the To header
    QDateTime Date;                // local time of sending
    QList<QByteArray> Body;        // 8-bit lines without line ends
};

// The whole DATA payload, ending in ".\r\n".
QByteArray FormatMessage(const SmtpMessage& message);

// "Name: value" folded before blanks so that no line passes 78 characters
// where a blank allows it (RFC 5322, 2.2.3), lines joined by CR LF, no final
// line end.
QByteArray FoldHeader(const QByteArray& name, const QByteArray& value);

// The text as it stands when it is printable ASCII, otherwise as RFC 2047
// encoded words in UTF-8 ("B" encoding), each at most 75 characters and
// holding whole characters, separated by single spaces.
QByteArray EncodeHeaderText(const QString& text);

// "Tue, 7 Dec 2004 09:05:03 +0100": English names, the offset from UTC.
QByteArray FormatMailDate(const QDateTime& date);

// The To header's value: entries joined by ", ", a display name quoted (or
// encoded when it is not ASCII) before the address in <>.
QByteArray FormatAddressList(const QList<MailAddress>& list);
