// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleText.h"

#include "CharacterNames.h"

#include <QCoreApplication>

namespace {

constexpr char16_t ByteOrderMark = u'\uFEFF';

bool IsComment(QStringView line) {
    for (QChar c : line) {
        if (!IsSpaceLike(c.unicode()))
            return c == u'#';
    }
    return false;
}

// Blank and empty lines pass as well, which is how ReadCellStream drops them.
bool IsFrame(QStringView line) {
    for (QChar c : line) {
        if (!IsSpaceLike(c.unicode()) && c != u'-' && c != u'+' && c != u'*' && c != u'|' &&
            c != u'=')
            return false;
    }
    return true;
}

} // namespace

PuzzleTextResult ReadCellStream(QStringView text, int* badLine) {
    if (text.startsWith(ByteOrderMark))
        text = text.sliced(1);
    PuzzleTextResult result;
    qsizetype count = 0;
    int lineNumber = 0;
    bool refused = false;
    ForEachTextLine(text, [&](QStringView line) {
        // Counted before comments and frames are dropped, so the number in a message is the line's
        // place in the whole text.
        ++lineNumber;
        if (IsComment(line) || IsFrame(line))
            return true;
        for (qsizetype at = 0; at < line.size(); ++at) {
            const QChar c = line[at];
            if (IsSpaceLike(c.unicode()) || c == u'|')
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
                        .arg(DescribeCharacter(CharacterAt(line, at)));
                // Set only on this refusal; in every other case the caller's value stays as it
                // was.
                if (badLine != nullptr)
                    *badLine = lineNumber;
                refused = true;
                return false;
            }
            // Cells past the 81st are counted but not stored: 90 cells stay within Digits and
            // still give "found 90 cells, expected 81".
            if (count < CellCount)
                result.Digits[static_cast<int>(count)] = static_cast<std::uint8_t>(digit);
            ++count;
        }
        return true;
    });
    if (refused) {
        // Cells read before the bad character are wiped, so Digits holds values only when Kind is
        // Puzzle.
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
    // Bad bytes cause no error at this point; they travel on as replacement characters, and a
    // reader that meets one among the cells refuses it there.
    return QString::fromUtf8(bytes);
}
