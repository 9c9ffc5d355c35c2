#include "SitemapFile.h"

#include <gtest/gtest.h>

namespace {

QByteArray Item(const char* name, const char* local) {
    return QByteArray("<LI> <OBJECT type=\"text/sitemap\">\n<param name=\"Name\" value=\"") + name +
           "\">\n<param name=\"Local\" value=\"" + local + "\">\n</OBJECT>\n";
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

} // namespace
