// SPDX-License-Identifier: GPL-3.0-or-later
#include "SitemapFile.h"

#include <QRegularExpression>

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

// The decoded value of one attribute of a tag, its name matched without regard
// to case; empty when the tag has none.
QString Attribute(const QString& tag, const QString& name) {
    static const QRegularExpression attribute(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    auto matches = attribute.globalMatch(tag);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(1).compare(name, Qt::CaseInsensitive) == 0)
            for (int group = 2; group <= 4; ++group)
                if (match.capturedStart(group) >= 0)
                    return DecodeReferences(match.captured(group));
    }
    return QString();
}

// A list being filled and its depth in the tree, the roots being at depth 1.
struct OpenList {
    std::vector<SitemapEntry>* Entries;
    int Depth;
};

} // namespace

std::vector<SitemapEntry> ParseSitemap(const QByteArray& text) {
    static const QRegularExpression tagPattern(QStringLiteral(R"re(<\s*(/?)\s*(\w+)([^>]*)>)re"));
    std::vector<SitemapEntry> roots;
    // The lists being filled, innermost on top. The outermost <UL> is the
    // list of roots; a nested <UL> holds the children of the entry before it.
    std::stack<OpenList> lists;
    bool inSitemapObject = false;
    SitemapEntry entry;

    auto matches = tagPattern.globalMatch(QString::fromUtf8(text));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        const QString attributes = match.captured(3);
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
                inSitemapObject = Attribute(attributes, QStringLiteral("type"))
                                      .compare(u"text/sitemap"_qs, Qt::CaseInsensitive) == 0;
                entry = SitemapEntry();
            }
        } else if (name == u"param" && inSitemapObject) {
            // An index keyword may list several pages; the first one is used.
            const QString param = Attribute(attributes, QStringLiteral("name"));
            const QString value = Attribute(attributes, QStringLiteral("value"));
            if (param.compare(u"Name"_qs, Qt::CaseInsensitive) == 0 && entry.Name.isEmpty())
                entry.Name = value;
            else if (param.compare(u"Local"_qs, Qt::CaseInsensitive) == 0 && entry.Local.isEmpty())
                entry.Local = value;
        }
    }
    return roots;
}
