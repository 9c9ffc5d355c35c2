// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleText.h"

#include <QCoreApplication>

namespace {

constexpr char16_t ByteOrderMark = u'\uFEFF';

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsComment(QStringView line) {
    for (QChar c : line) {
        if (!IsBlank(c))
            return c == u'#';
    }
    return false;
}

bool IsFrame(QStringView line) {
    for (QChar c : line) {
        if (!IsBlank(c) && c != u'-' && c != u'+' && c != u'*' && c != u'|' && c != u'=')
            return false;
    }
    return true;
}

// Calls lineAction with each line of text, without its line end, until it
// returns false. LF, CR LF and a lone CR each end a line.
template <typename Action> void ForEachLine(QStringView text, Action lineAction) {
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        if (!lineAction(text.sliced(start, end - start)))
            return;
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        start = end + 1;
        if (start == text.size())
            return; // a final line end starts no further line
    }
}

// A character as the user can recognise it: itself in quotes, with its code
// point where it is not plain ASCII, or the code point alone when it has no
// picture.
QString Described(QStringView line, qsizetype at) {
    char32_t code = line[at].unicode();
    QString shown(line[at]);
    if (line[at].isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate()) {
        code = QChar::surrogateToUcs4(line[at], line[at + 1]);
        shown = line.sliced(at, 2).toString();
    }
    const QString codePoint = QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    if (code >= 0x21 && code < 0x7F)
        return QStringLiteral("'%1'").arg(shown);
    if (!QChar::isPrint(code))
        return codePoint;
    return QStringLiteral("'%1' (%2)").arg(shown, codePoint);
}

} // namespace

PuzzleTextResult ReadPuzzleText(QStringView text) {
    if (text.startsWith(ByteOrderMark))
        text = text.sliced(1);
    PuzzleTextResult result;
    qsizetype count = 0;
    int lineNumber = 0;
    bool refused = false;
    ForEachLine(text, [&](QStringView line) {
        ++lineNumber;
        if (IsComment(line) || IsFrame(line))
            return true;
        for (qsizetype at = 0; at < line.size(); ++at) {
            const QChar c = line[at];
            if (IsBlank(c) || c == u'|')
                continue;
            // Only ASCII counts: QChar::isDigit would take the digits of
            // every script.
            const int digit = CellDigit(c.unicode());
            if (digit < 0) {
                result.Kind = PuzzleTextKind::UnexpectedCharacter;
                result.Reason =
                    QCoreApplication::translate(
                        "PuzzleText", "line %1 holds %2, which is neither a digit 1 to 9 nor an "
                                      "empty cell (0, . or _)")
                        .arg(lineNumber)
                        .arg(Described(line, at));
                refused = true;
                return false;
            }
            if (count < CellCount)
                result.Digits[static_cast<int>(count)] = static_cast<std::uint8_t>(digit);
            ++count;
        }
        return true;
    });
    if (refused) {
        result.Digits = {};
        return result;
    }
    if (count != CellCount) {
        result.Kind = PuzzleTextKind::WrongCellCount;
        result.Digits = {};
        result.Reason =
            count == 1 ? QCoreApplication::translate("PuzzleText", "found 1 cell, expected 81")
                       : QCoreApplication::translate("PuzzleText", "found %1 cells, expected 81")
                             .arg(count);
        return result;
    }
    result.Kind = PuzzleTextKind::Puzzle;
    return result;
}

QString DecodePuzzleBytes(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

bool IsSinglePuzzleLine(QStringView text) {
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (text.size() != CellCount)
        return false;
    for (QChar c : text) {
        if (CellDigit(c.unicode()) < 0)
            return false;
    }
    return true;
}

QStringView FirstPuzzleLine(QStringView text) {
    if (text.startsWith(ByteOrderMark))
        text = text.sliced(1);
    QStringView first;
    ForEachLine(text, [&first](QStringView line) {
        if (IsComment(line) || line.trimmed().isEmpty())
            return true;
        first = line;
        return false;
    });
    return first;
}
