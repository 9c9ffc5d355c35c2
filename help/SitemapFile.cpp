#include "SitemapFile.h"

#include <QRegularExpression>

#include <stack>

namespace {

QString DecodeEntities(QString text) {
    static const QRegularExpression numeric(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
    QRegularExpressionMatch match;
    qsizetype from = 0;
    while ((match = numeric.match(text, from)).hasMatch()) {
        bool ok = false;
        const uint code = match.captured(2).toUInt(&ok, match.captured(1).isEmpty() ? 10 : 16);
        const char32_t character = code;
        const QString replacement =
            ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(&character, 1) : QString();
        text.replace(match.capturedStart(), match.capturedLength(), replacement);
        from = match.capturedStart() + replacement.size();
    }
    text.replace(u"&lt;"_qs, u"<"_qs);
    text.replace(u"&gt;"_qs, u">"_qs);
    text.replace(u"&quot;"_qs, u"\""_qs);
    text.replace(u"&amp;"_qs, u"&"_qs);
    return text;
}

// The attributes of one tag, names in lower case.
QString Attribute(const QString& tag, const QString& name) {
    static const QRegularExpression attribute(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    auto matches = attribute.globalMatch(tag);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(1).compare(name, Qt::CaseInsensitive) == 0) {
            for (int group = 2; group <= 4; ++group) {
                if (match.capturedStart(group) >= 0) {
                    return DecodeEntities(match.captured(group));
                }
            }
        }
    }
    return QString();
}

} // namespace

std::vector<SitemapEntry> ParseSitemap(const QByteArray& text) {
    static const QRegularExpression tagPattern(QStringLiteral(R"re(<\s*(/?)\s*(\w+)([^>]*)>)re"));
    std::vector<SitemapEntry> roots;
    // The lists being filled, innermost on top. The outermost <UL> is the
    // list of roots; a nested <UL> holds the children of the entry before it.
    std::stack<std::vector<SitemapEntry>*> lists;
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
                if (!lists.empty()) {
                    lists.pop();
                }
            } else if (lists.empty()) {
                lists.push(&roots);
            } else if (lists.top()->empty()) {
                lists.push(lists.top());
            } else {
                lists.push(&lists.top()->back().Children);
            }
        } else if (name == u"object") {
            if (closing) {
                if (inSitemapObject && !entry.Name.isEmpty()) {
                    (lists.empty() ? roots : *lists.top()).push_back(std::move(entry));
                }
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
            if (param.compare(u"Name"_qs, Qt::CaseInsensitive) == 0 && entry.Name.isEmpty()) {
                entry.Name = value;
            } else if (param.compare(u"Local"_qs, Qt::CaseInsensitive) == 0 &&
                       entry.Local.isEmpty()) {
                entry.Local = value;
            }
        }
    }
    return roots;
}
