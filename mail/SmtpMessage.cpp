#include "SmtpMessage.h"

#include <algorithm>

namespace {

constexpr qsizetype FoldWidth = 78;
constexpr qsizetype EncodedWordLimit = 75;

bool IsPrintableAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// A display name as an RFC 5322 quoted string: a backslash before each
// double quote and backslash.
QByteArray QuotedName(const QString& name) {
    QByteArray quoted = "\"";
    for (const char c : name.toLatin1()) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

QByteArray EncodeHeaderText(const QString& text) {
    if (IsPrintableAscii(text))
        return text.toLatin1();

    // "=?UTF-8?B?" and "?=" take 12 characters. A word of 42 bytes is 56
    // base64 characters, 68 in all: within the 75 an encoded word may take,
    // and short enough that "Subject: " and the first word fit the 78
    // characters of a header line.
    const QByteArray prefix = "=?UTF-8?B?";
    const qsizetype maxBytes = 42;
    static_assert((42 + 2) / 3 * 4 + 12 <= EncodedWordLimit);
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size();) {
        // One character: a surrogate pair stays together (RFC 2047, 5: an
        // encoded word holds whole characters).
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        if (chunk.size() + bytes.size() > maxBytes) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
        i += length;
    }
    if (!chunk.isEmpty())
        words.append(chunk);

    QByteArray encoded;
    for (const QByteArray& word : words) {
        if (!encoded.isEmpty())
            encoded += ' ';
        encoded += prefix + word.toBase64() + "?=";
    }
    return encoded;
}

QByteArray FoldHeader(const QByteArray& name, const QByteArray& value) {
    const QByteArray line = name + ": " + value;
    QByteArray folded;
    qsizetype start = 0; // start of the current output line in `line`
    const qsizetype firstBreak = name.size() + 2;
    while (line.size() - start > FoldWidth) {
        // The last blank that keeps this line within the width, else the
        // first one after it; never the blank right after the colon.
        qsizetype cut = -1;
        for (qsizetype i = start + FoldWidth; i > start && i > firstBreak; --i) {
            if (line[i] == ' ' || line[i] == '\t') {
                cut = i;
                break;
            }
        }
        if (cut < 0) {
            for (qsizetype i = std::max(start + FoldWidth + 1, firstBreak + 1); i < line.size();
                 ++i) {
                if (line[i] == ' ' || line[i] == '\t') {
                    cut = i;
                    break;
                }
            }
        }
        if (cut < 0)
            break;
        folded += line.mid(start, cut - start) + "\r\n";
        start = cut; // the continuation line begins with the blank
    }
    return folded + line.mid(start);
}

QByteArray FormatMailDate(const QDateTime& date) {
    static const char* const Days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    const QTime time = date.time();
    const int offsetMinutes = date.offsetFromUtc() / 60;
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(QLatin1String(Days[day.dayOfWeek() - 1]))
        .arg(day.day())
        .arg(QLatin1String(Months[day.month() - 1]))
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(absolute / 60, 2, 10, QLatin1Char('0'))
        .arg(absolute % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

QByteArray FormatAddressList(const QList<MailAddress>& list) {
    QByteArray value;
    for (const MailAddress& entry : list) {
        if (!value.isEmpty())
            value += ", ";
        const QByteArray address = entry.Address.toUtf8();
        if (entry.Name.isEmpty())
            value += address;
        else if (IsPrintableAscii(entry.Name))
            value += QuotedName(entry.Name) + " <" + address + '>';
        else // encoded words may not stand inside a quoted string (RFC 2047, 5)
            value += EncodeHeaderText(entry.Name) + " <" + address + '>';
    }
    return value;
}

QByteArray FormatMessage(const SmtpMessage& message) {
    QByteArray data;
    auto header = [&data](const QByteArray& name, const QByteArray& value) {
        if (!value.isEmpty())
            data += FoldHeader(name, value) + "\r\n";
    };
    header("From", message.Sender.toUtf8());
    header("Subject", EncodeHeaderText(message.Subject));
    header("To", FormatAddressList(message.Recipients));
    if (message.Date.isValid())
        header("Date", FormatMailDate(message.Date));
    data += "\r\n";
    for (const QByteArray& line : message.Body) {
        // A line starting with "." gets a second one (RFC 5321, 4.5.2).
        if (line.startsWith('.'))
            data += '.';
        data += line + "\r\n";
    }
    data += ".\r\n";
    return data;
}
