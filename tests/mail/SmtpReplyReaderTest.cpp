// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the server's replies, without a server: bytes in, replies or
// a named error out, whatever pieces the bytes come in.
#include "SmtpReplyReader.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// Short lines keep the rows readable; the client's own limit is 16384.
constexpr qsizetype Limit = 12;

// One table row: the bytes to feed, the replies expected in the form Written gives, and the error
// the reader must hold afterwards. Both parameterised tests run each row, so the expectations must
// hold however the bytes are cut up.
struct ReaderCase {
    const char* Name;
    QByteArray Bytes;
    QStringList Replies; // each "code:line|line"
    // A row that leaves this out expects no error, even if it expects no reply either, as with a
    // line that has not ended yet.
    SmtpReplyError Error = SmtpReplyError::None;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderCase. Without it a failing row would be printed as a dump of its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.Name;
}

// Latin-1 maps each byte to one character, so NUL and bytes above 0x7F survive for the comparison.
// A 250 reply with the lines "a" and "b" becomes "250:a|b"; one with a single empty line becomes
// "250:".
QStringList Written(const QList<SmtpReply>& replies) {
    QStringList written;
    for (const SmtpReply& reply : replies) {
        QStringList lines;
        for (const QByteArray& line : reply.Lines)
            lines.append(QString::fromLatin1(line));
        written.append(QString::number(reply.Code) + ':' + lines.join('|'));
    }
    return written;
}

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, AllAtOnce) {
    SmtpReplyReader reader(Limit);
    const SmtpReplyReader::Output out = reader.Feed(GetParam().Bytes);
    EXPECT_EQ(Written(out.Replies), GetParam().Replies);
    EXPECT_EQ(out.Error, GetParam().Error);
    EXPECT_EQ(reader.Error(), GetParam().Error);
}

// The error is asked of the reader at the end, because the Error of each single Feed is not looked
// at. Bytes after an error are still fed and must add nothing: "220 a", "bad", "250 b" leaves just
// "220:a".
TEST_P(ReaderTest, ByteByByte) {
    SmtpReplyReader reader(Limit);
    QList<SmtpReply> replies;
    for (const char byte : GetParam().Bytes)
        replies += reader.Feed(QByteArrayView(&byte, 1)).Replies;
    EXPECT_EQ(Written(replies), GetParam().Replies);
    EXPECT_EQ(reader.Error(), GetParam().Error);
}

using enum SmtpReplyError;

// The limit counts the code and separator but not the line end: "250 abcdefgh" is 4 + 8 = 12 bytes
// and passes, one letter more fails. An unended line of 13 bytes may still be 12 and a CR, so it
// is refused early only if the 13th is no CR or a 14th has come. The names become test names, so
// they must be unique and hold no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReaderTest,
    ::testing::Values(
        ReaderCase{"OneLine", "220 ready\r\n", {"220:ready"}},
        ReaderCase{"CodeAlone", "250\r\n", {"250:"}},
        ReaderCase{"CodeAndSpace", "250 \r\n", {"250:"}},
        ReaderCase{"LfOnly", "220 a\n250 b\n", {"220:a", "250:b"}},
        ReaderCase{
            "MultiLine", "250-x.org\r\n250-SIZE 9\r\n250 HELP\r\n", {"250:x.org|SIZE 9|HELP"}},
        ReaderCase{"UnfinishedReplyGivesNothing", "250-x.org\r\n250-SIZE", {}},
        ReaderCase{"UnendedLineGivesNothing", "220 ready", {}},
        ReaderCase{"EmptyLinesBeforeAReplyAreSkipped", "\r\n\n\r\n220 hi\r\n", {"220:hi"}},
        ReaderCase{"EmptyLineInsideAReply", "250-a\r\n\r\n250 b\r\n", {}, NoCode},
        ReaderCase{
            "AnotherCodeInsideAReplyIsOneOfItsLines", "250-a\r\n251 b\r\n250 c\r\n", {"250:a|b|c"}},
        ReaderCase{"HyphenWithAnotherCodeGoesOn", "250-a\r\n251-b\r\n250-c\r\n", {}},
        ReaderCase{"LettersForACode", "OK ready\r\n", {}, NoCode},
        ReaderCase{"TwoDigits", "22\r\n", {}, NoCode},
        ReaderCase{"OtherSeparator", "220:ready\r\n", {}, BadSeparator},
        ReaderCase{"RepliesBeforeAnErrorCount", "220 a\r\nbad\r\n250 b\r\n", {"220:a"}, NoCode},
        ReaderCase{"LongestLine", "250 abcdefgh\r\n", {"250:abcdefgh"}},
        ReaderCase{"LongestLineWithoutCr", "250 abcdefgh\n", {"250:abcdefgh"}},
        ReaderCase{"LineOneTooLong", "250 abcdefghi\r\n", {}, LineTooLong},
        ReaderCase{"LineOneTooLongWithoutCr", "250 abcdefghi\n", {}, LineTooLong},
        ReaderCase{"UnendedLineTooLongForAnyEnd", "250 abcdefghij", {}, LineTooLong},
        ReaderCase{"UnendedLineThatMayStillEnd", "250 abcdefgh\r", {}},
        ReaderCase{"CrIsPartOfTheLineUnlessBeforeLf", "250 a\rb\r\n", {"250:a\rb"}},
        ReaderCase{"NulPassesThrough", "250 a\0b\r\n"_ba, {u"250:a\0b"_s}},
        ReaderCase{
            "EightBitPassesThrough", "250 \xE9t\xE9\r\n", {QString::fromLatin1("250:\xE9t\xE9")}}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.Name); });

TEST(SmtpReplyReader, KeepsTheFirstHundredLinesOfAReply) {
    SmtpReplyReader reader(Limit);
    QByteArray bytes;
    // The reply has 151 lines counting "250 end". The hundredth comes from i = 99 and reads "9",
    // so finding "9" last shows that the later lines, the closing one included, were dropped while
    // the reply still ended properly.
    for (int i = 0; i < 150; ++i)
        bytes += "250-" + QByteArray::number(i % 10) + "\r\n";
    const SmtpReplyReader::Output out = reader.Feed(bytes + "250 end\r\n");
    ASSERT_EQ(out.Replies.size(), 1);
    EXPECT_EQ(out.Replies[0].Lines.size(), SmtpReplyReader::MaxKeptLines);
    EXPECT_EQ(out.Replies[0].Lines.last(), "9");
}

TEST(SmtpReplyReader, AnErrorEndsTheReading) {
    SmtpReplyReader reader(Limit);
    EXPECT_EQ(reader.Feed("nonsense\r\n").Error, NoCode);
    const SmtpReplyReader::Output later = reader.Feed("220 fine\r\n");
    EXPECT_TRUE(later.Replies.isEmpty());
    EXPECT_EQ(later.Error, NoCode);
}

// What came before STARTTLS's handshake is dropped, a reply half read included.
TEST(SmtpReplyReader, DropPendingForgetsAReplyBegunAndALineUnended) {
    // Both halves matter. With the unended line kept, the next bytes would complete "250 x220 go"
    // and end the old reply; with the begun reply kept, "220 go" would count as one more line of
    // it.
    SmtpReplyReader reader(Limit);
    reader.Feed("250-first\r\n250 x");
    reader.DropPending();
    EXPECT_EQ(Written(reader.Feed("220 go\r\n").Replies), QStringList{"220:go"});
}

} // namespace
