// SPDX-License-Identifier: GPL-3.0-or-later
#include "CharacterNames.h"

#include <QChar>

#include <algorithm>
#include <iterator>

namespace {

struct NamedCharacter {
    // The sort key of the table: InvisibleName searches by halves, so an entry put in out of order
    // could hide itself or others.
    char32_t Code;
    const char* Name;
};

// The invisible characters that copied text brings along, by their Unicode
// names; sorted by code.
constexpr NamedCharacter InvisibleNames[] = {
    {0x0000, "NULL"},
    {0x0007, "BELL"},
    {0x0008, "BACKSPACE"},
    {0x000B, "LINE TABULATION"},
    {0x000C, "FORM FEED"},
    {0x001A, "SUBSTITUTE"},
    {0x001B, "ESCAPE"},
    {0x007F, "DELETE"},
    {0x0085, "NEXT LINE"},
    {0x00A0, "NO-BREAK SPACE"},
    {0x00AD, "SOFT HYPHEN"},
    {0x034F, "COMBINING GRAPHEME JOINER"},
    {0x061C, "ARABIC LETTER MARK"},
    {0x115F, "HANGUL CHOSEONG FILLER"},
    {0x1160, "HANGUL JUNGSEONG FILLER"},
    {0x1680, "OGHAM SPACE MARK"},
    {0x180E, "MONGOLIAN VOWEL SEPARATOR"},
    {0x2000, "EN QUAD"},
    {0x2001, "EM QUAD"},
    {0x2002, "EN SPACE"},
    {0x2003, "EM SPACE"},
    {0x2004, "THREE-PER-EM SPACE"},
    {0x2005, "FOUR-PER-EM SPACE"},
    {0x2006, "SIX-PER-EM SPACE"},
    {0x2007, "FIGURE SPACE"},
    {0x2008, "PUNCTUATION SPACE"},
    {0x2009, "THIN SPACE"},
    {0x200A, "HAIR SPACE"},
    {0x200B, "ZERO WIDTH SPACE"},
    {0x200C, "ZERO WIDTH NON-JOINER"},
    {0x200D, "ZERO WIDTH JOINER"},
    {0x200E, "LEFT-TO-RIGHT MARK"},
    {0x200F, "RIGHT-TO-LEFT MARK"},
    {0x2028, "LINE SEPARATOR"},
    {0x2029, "PARAGRAPH SEPARATOR"},
    {0x202A, "LEFT-TO-RIGHT EMBEDDING"},
    {0x202B, "RIGHT-TO-LEFT EMBEDDING"},
    {0x202C, "POP DIRECTIONAL FORMATTING"},
    {0x202D, "LEFT-TO-RIGHT OVERRIDE"},
    {0x202E, "RIGHT-TO-LEFT OVERRIDE"},
    {0x202F, "NARROW NO-BREAK SPACE"},
    {0x205F, "MEDIUM MATHEMATICAL SPACE"},
    {0x2060, "WORD JOINER"},
    {0x2061, "FUNCTION APPLICATION"},
    {0x2062, "INVISIBLE TIMES"},
    {0x2063, "INVISIBLE SEPARATOR"},
    {0x2064, "INVISIBLE PLUS"},
    {0x2066, "LEFT-TO-RIGHT ISOLATE"},
    {0x2067, "RIGHT-TO-LEFT ISOLATE"},
    {0x2068, "FIRST STRONG ISOLATE"},
    {0x2069, "POP DIRECTIONAL ISOLATE"},
    {0x2800, "BRAILLE PATTERN BLANK"},
    {0x3000, "IDEOGRAPHIC SPACE"},
    {0x3164, "HANGUL FILLER"},
    {0xFEFF, "ZERO WIDTH NO-BREAK SPACE"},
    {0xFFA0, "HALFWIDTH HANGUL FILLER"},
    {0xFFFC, "OBJECT REPLACEMENT CHARACTER"},
};

const char* InvisibleName(char32_t code) {
    const auto found =
        std::lower_bound(std::begin(InvisibleNames), std::end(InvisibleNames), code,
                         [](const NamedCharacter& named, char32_t c) { return named.Code < c; });
    // The search stops at the first entry not below the code, which need not be the code itself:
    // 0x2010 lands on 0x2028 and has no name. Codes above the last entry land on the end, which
    // must be tested before it is read.
    return found != std::end(InvisibleNames) && found->Code == code ? found->Name : nullptr;
}

} // namespace

char32_t CharacterAt(QStringView text, qsizetype at) {
    // The pair 0xD83D 0xDE00 gives 0x1F600. Half a pair, also one at the end of the text, comes
    // back as its own code unit. The position must lie inside the text, and a caller that steps on
    // has to move by two after a code above 0xFFFF.
    if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

bool IsSpaceLike(char32_t code) {
    switch (code) {
    case U' ':
    case U'\t':
    case 0x00A0:
    case 0x1680:
    case 0x200B:
    case 0x202F:
    case 0x205F:
    case 0x2060:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // The range runs from the en quad to the hair space. The joiners and direction marks from
        // 0x200C to 0x200F are not taken as spaces, and neither is the line feed, which a caller
        // has to test for itself.
        return code >= 0x2000 && code <= 0x200A;
    }
}

QString DescribeCharacter(char32_t code) {
    // Four is the least number of hex digits, not the most: 0xA0 gives U+00A0 and 0x1F600 gives
    // U+1F600.
    const QString codePoint = QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    if (code >= 0x21 && code < 0x7F)
        return QStringLiteral("'%1'").arg(QChar(code));
    // The names go before the category test because Unicode counts some blank characters as
    // printable, such as U+2800 and U+3164; the test below would let them through to be quoted.
    if (const char* name = InvisibleName(code))
        return QStringLiteral("%1 (%2)").arg(codePoint, QLatin1String(name));
    // This catches what shows nothing and has no name in the table: the plain space gives
    // "U+0020", the tab "U+0009", and half a surrogate pair its code alone.
    const auto category = QChar::category(code);
    const bool invisible = !QChar::isPrint(code) || category == QChar::Separator_Space ||
                           category == QChar::Other_Format;
    if (invisible)
        return codePoint;
    // A code above 0xFFFF takes two code units, so the text is made with fromUcs4 and not from one
    // QChar.
    return QStringLiteral("'%1' (%2)").arg(QString::fromUcs4(&code, 1), codePoint);
}
