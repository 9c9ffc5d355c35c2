// SPDX-License-Identifier: GPL-3.0-or-later
#include "SitemapFile.h"

#include <algorithm>
#include <stack>
#include <string_view>
#include <utility>

namespace {

// The value of an ASCII digit in the given base, or -1.
int DigitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// Reads the character reference that text starts with ("&#65;", "&#x41;",
// "&amp;"): puts the character it names into out and returns the reference's
// length, or returns 0 when text starts with none. Of the named references
// only the four that sitemap files use are known.
qsizetype ReadReference(QStringView text, QString& out) {
    static constexpr std::pair<std::u16string_view, char16_t> named[] = {
        {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&amp;", u'&'}};
    for (const auto& [reference, character] : named)
        if (text.startsWith(QStringView(reference))) {
            out.append(QChar(character));
            return qsizetype(reference.size());
        }
    if (!text.startsWith(u"&#"))
        return 0;
    const bool hex = text.size() > 2 && (text[2] == u'x' || text[2] == u'X');
    const int base = hex ? 16 : 10;
    const qsizetype digits = hex ? 3 : 2;
    qsizetype end = digits;
    char32_t code = 0;
    for (; end < text.size(); ++end) {
        const int digit = DigitValue(text[end].unicode(), base);
        if (digit < 0)
            break;
        // Past the last code point the value stops growing, so a long run of
        // digits cannot overflow it.
        code = std::min<char32_t>(code * base + digit, 0x110000);
    }
    if (end == digits || end == text.size() || text[end] != u';')
        return 0;
    // Zero, surrogates and values past the last code point name no character.
    if (code == 0 || code > 0x10FFFF || QChar::isSurrogate(code))
        return 0;
    out.append(QStringView(QChar::fromUcs4(code)));
    return end + 1;
}

// Decodes character references in one pass. One that names no character, or
// is not closed by ";", is kept as written.
QString DecodeReferences(const QString& text) {
    QString decoded;
    decoded.reserve(text.size());
    qsizetype pos = 0;
    for (qsizetype amp; (amp = text.indexOf(u'&', pos)) >= 0;) {
        decoded.append(QStringView(text).sliced(pos, amp - pos));
        const qsizetype length = ReadReference(QStringView(text).sliced(amp), decoded);
        if (length == 0)
            decoded.append(u'&');
        pos = amp + std::max<qsizetype>(length, 1);
    }
    decoded.append(QStringView(text).sliced(pos));
    return decoded;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

bool IsWordCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

qsizetype SkipBlanks(QStringView text, qsizetype pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

qsizetype SkipWord(QStringView text, qsizetype pos) {
    while (pos < text.size() && IsWordCharacter(text[pos]))
        ++pos;
    return pos;
}

// The decoded value of one attribute of a tag, its name matched without regard
// to case; empty when the tag has none. Attributes are name=value pairs with
// the value in double quotes, in single quotes or bare up to a blank; a quote
// that is never closed starts a bare value. Every character is looked at a
// bounded number of times, so a tag of any length costs time in proportion.
QString Attribute(QStringView tag, QStringView name) {
    // Where the next quote of each kind stands, found once and reused, so a
    // long run of unclosed quotes is not searched again for each of them.
    qsizetype nextDouble = -1, nextSingle = -1;
    auto closingQuote = [tag](QChar quote, qsizetype from, qsizetype& cached) {
        if (cached != tag.size() && cached < from)
            cached = tag.indexOf(quote, from);
        if (cached < 0)
            cached = tag.size();
        return cached;
    };
    qsizetype pos = 0;
    while (pos < tag.size()) {
        if (!IsWordCharacter(tag[pos])) {
            ++pos;
            continue;
        }
        const qsizetype nameEnd = SkipWord(tag, pos);
        const QStringView attribute = tag.sliced(pos, nameEnd - pos);
        qsizetype at = SkipBlanks(tag, nameEnd);
        if (at == tag.size() || tag[at] != u'=') {
            pos = nameEnd;
            continue;
        }
        at = SkipBlanks(tag, at + 1);
        if (at == tag.size()) // "name=" with nothing after it
            break;
        QStringView value;
        const QChar first = tag[at];
        qsizetype close = tag.size();
        if (first == u'"')
            close = closingQuote(first, at + 1, nextDouble);
        else if (first == u'\'')
            close = closingQuote(first, at + 1, nextSingle);
        if (close < tag.size()) {
            value = tag.sliced(at + 1, close - at - 1);
            pos = close + 1;
        } else {
            qsizetype end = at;
            while (end < tag.size() && !IsBlank(tag[end]))
                ++end;
            value = tag.sliced(at, end - at);
            pos = end;
        }
        if (attribute.compare(name, Qt::CaseInsensitive) == 0)
            return DecodeReferences(value.toString());
    }
    return QString();
}

// One tag: "<", an optional "/", a name of word characters and whatever
// stands before the next ">". Blanks may stand around the "/".
struct Tag {
    bool Closing = false;
    QStringView Name;
    QStringView Attributes;
};

// The tags of a text in order, found in one pass: text without a ">" after
// a "<" holds no further tag, and the position of the next ">" is kept, so no
// stretch of the text is searched twice.
class TagReader {
public:
    explicit TagReader(QStringView text) : Text(text) {}

    bool Next(Tag& tag) {
        while (true) {
            const qsizetype open = Text.indexOf(u'<', Pos);
            if (open < 0)
                return false;
            if (NextClose < open)
                NextClose = Text.indexOf(u'>', open);
            if (NextClose < 0)
                return false;
            qsizetype at = SkipBlanks(Text, open + 1);
            tag.Closing = at < NextClose && Text[at] == u'/';
            if (tag.Closing)
                at = SkipBlanks(Text, at + 1);
            const qsizetype nameEnd = SkipWord(Text, at); // stops at the ">", no word character
            if (nameEnd == at) {
                // Not a tag; one may still start at a later "<" before the ">".
                Pos = open + 1;
                continue;
            }
            tag.Name = Text.sliced(at, nameEnd - at);
            tag.Attributes = Text.sliced(nameEnd, NextClose - nameEnd);
            Pos = NextClose + 1;
            return true;
        }
    }

private:
    QStringView Text;
    qsizetype Pos = 0;
    qsizetype NextClose = -1;
};

// A list being filled and its depth in the tree, the roots being at depth 1.
struct OpenList {
    std::vector<SitemapEntry>* Entries;
    int Depth;
};

} // namespace

std::vector<SitemapEntry> ParseSitemap(const QByteArray& text) {
    std::vector<SitemapEntry> roots;
    // The lists being filled, innermost on top. The outermost <UL> is the
    // list of roots; a nested <UL> holds the children of the entry before it.
    std::stack<OpenList> lists;
    bool inSitemapObject = false;
    SitemapEntry entry;

    const QString decoded = QString::fromUtf8(text.first(std::min(text.size(), MaxSitemapBytes)));
    TagReader tags(decoded);
    for (Tag tag; tags.Next(tag);) {
        const bool closing = tag.Closing;
        const QString name = tag.Name.toString().toLower();
        const QStringView attributes = tag.Attributes;
        if (name == u"ul") {
            if (closing) {
                if (!lists.empty())
                    lists.pop();
            } else if (lists.empty()) {
                lists.push({&roots, 1});
            } else if (lists.top().Entries->empty() || lists.top().Depth == MaxSitemapDepth) {
                // With no entry to hang from, or at the deepest level, the
                // nested list goes on filling the one it is in.
                lists.push(lists.top());
            } else {
                lists.push({&lists.top().Entries->back().Children, lists.top().Depth + 1});
            }
        } else if (name == u"object") {
            if (closing) {
                if (inSitemapObject && !entry.Name.isEmpty())
                    (lists.empty() ? roots : *lists.top().Entries).push_back(std::move(entry));
                inSitemapObject = false;
            } else {
                inSitemapObject = Attribute(attributes, u"type")
                                      .compare(u"text/sitemap"_qs, Qt::CaseInsensitive) == 0;
                entry = SitemapEntry();
            }
        } else if (name == u"param" && inSitemapObject) {
            // An index keyword may list several pages; the first one is used.
            const QString param = Attribute(attributes, u"name");
            const QString value = Attribute(attributes, u"value");
            if (param.compare(u"Name"_qs, Qt::CaseInsensitive) == 0 && entry.Name.isEmpty())
                entry.Name = value;
            else if (param.compare(u"Local"_qs, Qt::CaseInsensitive) == 0 && entry.Local.isEmpty())
                entry.Local = value;
        }
    }
    return roots;
}
