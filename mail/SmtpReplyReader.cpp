// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmtpReplyReader.h"

#include <algorithm>

SmtpReplyReader::Output SmtpReplyReader::Feed(QByteArrayView bytes) {
    Output out;
    while (Failure == SmtpReplyError::None && !bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        // Room for the longest line and its CR LF, and not a byte more.
        const qsizetype room = MaxLineLength + 2 - Pending.size();
        if (end < 0) {
            Pending += bytes.first(std::min(room, bytes.size()));
            if (Pending.size() >= MaxLineLength + 2)
                Failure = SmtpReplyError::LineTooLong;
            break;
        }
        if (end >= room) {
            Failure = SmtpReplyError::LineTooLong;
            break;
        }
        QByteArrayView line = bytes.first(end);
        if (!Pending.isEmpty()) {
            Pending += line;
            line = Pending;
        }
        if (line.endsWith('\r'))
            line.chop(1);
        Failure =
            line.size() > MaxLineLength ? SmtpReplyError::LineTooLong : TakeLine(line, out.Replies);
        Pending.clear();
        bytes = bytes.sliced(end + 1);
    }
    out.Error = Failure;
    return out;
}

void SmtpReplyReader::DropPending() {
    Pending.clear();
    Code = -1;
    Lines.clear();
}

SmtpReplyError SmtpReplyReader::TakeLine(QByteArrayView line, QList<SmtpReply>& replies) {
    if (line.isEmpty() && Code < 0)
        return SmtpReplyError::None;
    bool isNumber = line.size() >= 3;
    for (int i = 0; isNumber && i < 3; ++i)
        isNumber = line[i] >= '0' && line[i] <= '9';
    if (!isNumber)
        return SmtpReplyError::NoCode;
    const char next = line.size() > 3 ? line[3] : ' ';
    if (next != ' ' && next != '-')
        return SmtpReplyError::BadSeparator;
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    if (Code < 0)
        Code = code;
    if (Lines.size() < MaxKeptLines)
        Lines.append(line.size() > 4 ? line.sliced(4).toByteArray() : QByteArray());
    if (code != Code || next != ' ')
        return SmtpReplyError::None;
    replies.append({Code, std::move(Lines)});
    Code = -1;
    Lines = {};
    return SmtpReplyError::None;
}
