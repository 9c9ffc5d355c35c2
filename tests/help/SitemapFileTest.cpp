// SPDX-License-Identifier: GPL-3.0-or-later
#include "SitemapFile.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QByteArray Item(const QByteArray& name, const QByteArray& local) {
    return "<LI> <OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"" + name +
           "\">\n<param name=\"Local\" value=\"" + local + "\">\n</OBJECT>\n";
}

// The name of the one entry of a contents file, as written in the file.
QString NameAsRead(const QByteArray& written) {
    const std::vector<SitemapEntry> entries =
        ParseSitemap("<UL>" + Item(written, "page.html") + "</UL>");
    return entries.size() == 1 ? entries[0].Name : QStringLiteral("(no entry)");
}

TEST(SitemapFileTest, ReadsNestedListsAndSkipsOtherObjects) {
    const QByteArray text = "<HTML><BODY>\n"
                            "<OBJECT type=\"text/site properties\">"
                            "<param name=\"Name\" value=\"not an entry\"></OBJECT>\n<UL>\n" +
                            Item("Start", "index.html") + Item("Mail", "mail.html") + "<UL>\n" +
                            Item("Fields", "mail.html#fields") + "<UL>\n" +
                            Item("Host", "mail.html#host") + "</UL>\n" +
                            Item("Keyring", "keyring.html") + "</UL>\n" +
                            Item("Keys", "keys.html") + "</UL></BODY></HTML>\n";
    const std::vector<SitemapEntry> entries = ParseSitemap(text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, "Start");
    EXPECT_EQ(entries[0].Local, "index.html");
    EXPECT_TRUE(entries[0].Children.empty());
    ASSERT_EQ(entries[1].Children.size(), 2u);
    EXPECT_EQ(entries[1].Children[0].Local, "mail.html#fields");
    ASSERT_EQ(entries[1].Children[0].Children.size(), 1u);
    EXPECT_EQ(entries[1].Children[0].Children[0].Name, "Host");
    EXPECT_EQ(entries[1].Children[1].Name, "Keyring");
    EXPECT_EQ(entries[2].Name, "Keys");
}

TEST(SitemapFileTest, ReadsAttributesAsHtmlWritesThem) {
    const std::vector<SitemapEntry> entries =
        ParseSitemap("<ul><li><object TYPE='text/sitemap'>"
                     "<PARAM NAME=name VALUE=\"Tom &amp; Jerry &lt;&#65;&#x42;&gt;\">"
                     "<param name=\"local\" value='a b.html'>"
                     "<param name=\"Name\" value=\"second name\">"
                     "<param name=\"Local\" value=\"second.html\"></object></ul>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "Tom & Jerry <AB>");
    EXPECT_EQ(entries[0].Local, "a b.html");
}

TEST(SitemapFileTest, BlanksAroundEqualsAndUnclosedQuotes) {
    const std::vector<SitemapEntry> entries =
        ParseSitemap("<UL><LI><OBJECT type = \"text/sitemap\">"
                     "<param\tname\n=\r'Name' value=\"half quoted>"
                     "<param checked name=Local value=page.html></OBJECT></UL>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "\"half");
    EXPECT_EQ(entries[0].Local, "page.html");
}

TEST(SitemapFileTest, DamagedFilesYieldWhatCanBeRead) {
    const QByteArray cases[] = {
        "",
        "not html at all",
        "</UL></UL></OBJECT><param name=\"Name\" value=\"stray\">",
        "<UL><UL><UL>" + Item("Deep", "deep.html"),                       // lists never closed
        Item("Loose", "loose.html") + "</UL>" + Item("Second", "x.html"), // no list at all
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Local\" value=\"nameless.html\">"
        "</OBJECT></UL>", // an entry without a name is dropped
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"cut",
    };
    const size_t expected[] = {0, 0, 0, 1, 2, 0, 0};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ParseSitemap(cases[i]).size(), expected[i]) << cases[i].constData();
    }
}

TEST(SitemapFileTest, ListsNestedPastTheDepthLimitFillTheDeepestListInOrder) {
    const int levels = 1000;
    QByteArray text = "<UL>";
    for (int i = 0; i < levels; ++i)
        text += Item(QByteArray::number(i), "page.html") + "<UL>";
    text += QByteArray("</UL>").repeated(levels) + Item("After", "after.html") + "</UL>";
    const std::vector<SitemapEntry> entries = ParseSitemap(text);

    // Every list still closes its own <UL>.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Name, "After");
    const SitemapEntry* parent = &entries[0];
    for (int depth = 2; depth < MaxSitemapDepth; ++depth) {
        ASSERT_EQ(parent->Children.size(), 1u) << "depth " << depth;
        parent = &parent->Children[0];
    }
    QStringList deepest;
    for (const SitemapEntry& entry : parent->Children) {
        EXPECT_TRUE(entry.Children.empty());
        deepest.append(entry.Name);
    }
    QStringList expected;
    for (int i = MaxSitemapDepth - 1; i < levels; ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(deepest.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

struct ReferenceCase {
    const char* Name;
    const char* Written;
    const char* Read; // UTF-8
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.Name;
}

class SitemapReferences : public testing::TestWithParam<ReferenceCase> {};

TEST_P(SitemapReferences, DecodeOnceAndKeepWhatNamesNoCharacter) {
    EXPECT_EQ(NameAsRead(GetParam().Written).toStdString(), GetParam().Read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SitemapReferences,
    testing::Values(
        ReferenceCase{"Named", "Tom &amp; Jerry &lt;b&gt; &quot;q&quot;", "Tom & Jerry <b> \"q\""},
        ReferenceCase{"Decimal", "&#65;&#0066;x", "ABx"},
        ReferenceCase{"Hex", "&#x41;&#X42;&#x1f600;", "AB\xF0\x9F\x98\x80"},
        ReferenceCase{"DecodedOnlyOnce", "&#38;lt; &amp;amp; &#38;#65;", "&lt; &amp; &#65;"},
        ReferenceCase{"AmpersandBeforeAReference", "&&#65; &&amp;", "&A &&"},
        ReferenceCase{"LoneAmpersands", "a & b && c &", "a & b && c &"},
        ReferenceCase{"UnknownOrUnclosedNames", "&copy; &AMP; &lt &amp", "&copy; &AMP; &lt &amp"},
        ReferenceCase{"NoDigits", "&#; &#x; &#xg; &#-1;", "&#; &#x; &#xg; &#-1;"},
        ReferenceCase{"NotClosed", "&#65 &#x41 &#1F;", "&#65 &#x41 &#1F;"},
        ReferenceCase{"NoCharacter", "&#0; &#xD800; &#x110000; &#99999999999999999999;",
                      "&#0; &#xD800; &#x110000; &#99999999999999999999;"}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return info.param.Name; });

TEST(SitemapFileTest, ManyReferencesDecodeInLinearTime) {
    // 300,000 references: copying the text once for each would take minutes,
    // which the test's time limit catches.
    const int repeats = 100000;
    const std::vector<SitemapEntry> entries = ParseSitemap(
        "<UL>" + Item(QByteArray("&#x41;&#66;&lt;").repeated(repeats), "page.html") + "</UL>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, QStringLiteral("AB<").repeated(repeats));
}

// Texts of a few hundred kilobytes where each "<" or quote opens something
// that never closes. Searching on from each of them again would take minutes,
// which the test's time limit catches.
TEST(SitemapFileTest, UnclosedTagsAndQuotesParseInLinearTime) {
    const int repeats = 150000;
    const QByteArray cases[] = {
        QByteArray("<a").repeated(repeats),
        QByteArray("<").repeated(repeats) + ">",
        "<UL>" + QByteArray("<param name=").repeated(repeats),
        "<UL><LI><OBJECT type=\"text/sitemap\"><param " + QByteArray("name=\"").repeated(repeats) +
            ">",
        "<UL><LI><OBJECT type=\"text/sitemap\"><param " + QByteArray("x").repeated(repeats) + ">",
    };
    for (const QByteArray& text : cases)
        EXPECT_TRUE(ParseSitemap(text).empty()) << text.left(40).constData();
}

TEST(SitemapFileTest, ReadsNoFurtherThanTheSizeLimit) {
    const QByteArray first = "<UL>" + Item("First", "first.html");
    const QByteArray padding(MaxSitemapBytes - first.size(), ' ');
    const std::vector<SitemapEntry> entries =
        ParseSitemap(first + padding + Item("Beyond", "beyond.html") + "</UL>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "First");
}

} // namespace
