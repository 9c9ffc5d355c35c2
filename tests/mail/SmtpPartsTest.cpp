// SPDX-License-Identifier: GPL-3.0-or-later
// The small steps of the SMTP client: what an EHLO reply offers, the PLAIN
// sign-in token, the server's text as an error message shows it, whom a
// refusal names, the greeting name and the size SIZE= declares.
#include "GreetingName.h"
#include "SmtpExtensions.h"
#include "SmtpMessage.h"
#include "SmtpRefusal.h"
#include "SmtpServerText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct EhloCase {
    const char* Name;
    QList<QByteArray> Lines; // of a 250 reply, the server's name first
    SmtpExtensions Offered;
};

void PrintTo(const EhloCase& c, std::ostream* os) {
    *os << c.Name;
}

class EhloTest : public ::testing::TestWithParam<EhloCase> {};

TEST_P(EhloTest, ReadsTheExtensions) {
    EXPECT_EQ(ParseEhlo({250, GetParam().Lines}), GetParam().Offered);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EhloTest,
    ::testing::Values(
        EhloCase{"NameOnly", {"mail.x.org"}, {}},
        EhloCase{"TheFirstLineIsTheNameWhateverItSays", {"STARTTLS"}, {}},
        EhloCase{"All",
                 {"mail.x.org", "STARTTLS", "8BITMIME", "SMTPUTF8", "AUTH PLAIN LOGIN"},
                 {true, true, true, {"PLAIN", "LOGIN"}}},
        EhloCase{"AnyCaseAndBlanks",
                 {"x", "  starttls ", "auth\tplain  cram-md5"},
                 {true, false, false, {"PLAIN", "CRAM-MD5"}}},
        EhloCase{
            "OlderAuthForm", {"x", "AUTH=LOGIN PLAIN"}, {false, false, false, {"LOGIN", "PLAIN"}}},
        EhloCase{"BothAuthForms",
                 {"x", "AUTH LOGIN", "AUTH=LOGIN"},
                 {false, false, false, {"LOGIN", "LOGIN"}}},
        EhloCase{"KeywordsMustStandAlone", {"x", "STARTTLSX", "8BITMIME=1", "XAUTH PLAIN"}, {}},
        EhloCase{
            "SizeWithOrWithoutLimit", {"x", "SIZE 1000", "HELP"}, {false, false, false, {}, true}},
        EhloCase{"SizeAlone", {"x", "size"}, {false, false, false, {}, true}},
        EhloCase{"ParametersOfOthersAreIgnored", {"x", "HELP 1000", "SIZEX"}, {}}),
    [](const ::testing::TestParamInfo<EhloCase>& info) { return std::string(info.param.Name); });

TEST(AuthPlainToken, IsEmptyIdentityUserAndPasswordJoinedByNul) {
    EXPECT_EQ(AuthPlainToken("ann", "secret"), QByteArray("\0ann\0secret", 11).toBase64());
    EXPECT_EQ(QByteArray::fromBase64(AuthPlainToken(QString::fromUtf8("Zoë"), "p€")),
              QByteArray("\0Zo\xC3\xAB\0p\xE2\x82\xAC", 10));
}

struct TextCase {
    const char* Name;
    QList<QByteArray> Lines;
    QString Password;
    QString Text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.Name;
}

class ServerTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ServerTextTest, IsOneCleanLine) {
    EXPECT_EQ(ServerText({550, GetParam().Lines}, "ann", GetParam().Password), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ServerTextTest,
    ::testing::Values(
        TextCase{"LinesJoinedByOneBlank", {"no such", "user"}, {}, "no such user"},
        TextCase{"ControlCharactersAndRunsOfBlanks", {"a\tb\x1b[31m  c\r"}, {}, "a b [31m c"},
        TextCase{"Empty", {}, {}, ""},
        TextCase{"PasswordHidden", {"bad password secret"}, "secret", "bad password ********"},
        TextCase{"PasswordInBase64Hidden", {"got c2VjcmV0"}, "secret", "got ********"},
        TextCase{"PlainTokenHidden",
                 {"got " + AuthPlainToken("ann", "secret")},
                 "secret",
                 "got ********"},
        TextCase{"NoPasswordNothingHidden", {"secret"}, {}, "secret"},
        TextCase{"PasswordWithTabHidden",
                 {"bad password se\tcret"},
                 "se\tcret",
                 "bad password ********"},
        TextCase{"PasswordWithTwoSpacesHidden",
                 {"bad password se  cret"},
                 "se  cret",
                 "bad password ********"},
        TextCase{"PasswordEchoedWithBlanksCleanedHidden",
                 {"bad password se cret"},
                 "se \t cret",
                 "bad password ********"},
        TextCase{"LongTextCutAt300", {QByteArray(400, 'x')}, {}, QString(300, 'x') + "..."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

TEST(Refusal, IsTheCodeAndTheTextOrTheCodeAlone) {
    EXPECT_EQ(Refusal({550, {"no such user"}}, {}, {}), "550 no such user");
    EXPECT_EQ(Refusal({554, {"  "}}, {}, {}), "554");
}

TEST(EnhancedStatus, IsReadFromTheStartOfTheFirstLine) {
    const std::pair<QByteArray, std::optional<EnhancedStatus>> rows[] = {
        {"5.1.1 <a@x>: Recipient address rejected", EnhancedStatus{5, 1, 1}},
        {"4.7.1", EnhancedStatus{4, 7, 1}},
        {"5.7.27 sender domain has null MX", EnhancedStatus{5, 7, 27}},
        {"2.0.0 Ok", EnhancedStatus{2, 0, 0}},
        {"3.1.1 no such class", std::nullopt},
        {"5.1 short", std::nullopt},
        {"5.1.1234 long detail", std::nullopt},
        {"5.1.1x glued", std::nullopt},
        {"no code 5.1.1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, status] : rows)
        EXPECT_EQ(ParseEnhancedStatus({550, {line}}), status) << line.toStdString();
    EXPECT_EQ(ParseEnhancedStatus({550, {}}), std::nullopt);
}

TEST(RefusedParty, IsNamedByTheWordsThenTheCode) {
    struct Row {
        QByteArray Text;
        RefusedParty Party;
    };
    const Row rows[] = {
        // Postfix's words decide over its 5.7.1, which every party gets.
        {"5.7.1 <me@x.org>: Sender address rejected: not owned by user ann", RefusedParty::Sender},
        {"5.1.1 <u@x.org>: Recipient address rejected: User unknown", RefusedParty::Recipient},
        {"5.7.1 <u@y.org>: Relay access denied", RefusedParty::Recipient},
        {"4.7.1 Client host rejected: cannot find your hostname", RefusedParty::Client},
        {"5.5.2 <vm>: Helo command rejected: need fully-qualified hostname", RefusedParty::Client},
        // The code alone.
        {"5.1.7 bad sender syntax", RefusedParty::Sender},
        {"4.1.8 bad sender system", RefusedParty::Sender},
        {"5.1.1 no such user", RefusedParty::Recipient},
        {"5.1.10 recipient domain takes no mail", RefusedParty::Recipient},
        {"4.2.2 mailbox full", RefusedParty::Recipient},
        {"5.2.3 message too long", RefusedParty::Message},
        {"5.3.4 message too big for system", RefusedParty::Message},
        {"5.6.0 bad content", RefusedParty::Message},
        {"5.7.27 sender domain takes no mail", RefusedParty::Sender},
        {"5.7.25 reverse DNS failed", RefusedParty::Client},
        {"5.7.1 sender not allowed here", RefusedParty::Sender},
        {"5.7.1 recipient not allowed here", RefusedParty::Recipient},
        {"5.7.1 delivery not authorized", RefusedParty::Unnamed},
        {"4.3.0 try later", RefusedParty::Unnamed},
        {"no such user", RefusedParty::Unnamed},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RefusedPartyOf({550, {row.Text}}), row.Party) << row.Text.toStdString();
}

TEST(GreetingName, IsTheFullNameOrAnAddressLiteral) {
    const QHostAddress v4(QStringLiteral("192.0.2.7"));
    const QHostAddress v6(QStringLiteral("2001:db8::7"));
    struct Row {
        QString FullName;
        QHostAddress Local;
        QString Name;
    };
    const Row rows[] = {
        {"vm.example.org", v4, "vm.example.org"},
        {"vm", v4, "[192.0.2.7]"},
        {"", v4, "[192.0.2.7]"},
        {"localhost.localdomain", v4, "[192.0.2.7]"},
        {"", v6, "[IPv6:2001:db8::7]"},
        {"", QHostAddress(QStringLiteral("::ffff:192.0.2.7")), "[192.0.2.7]"},
        {"", QHostAddress(QStringLiteral("fe80::1%lo")), "[IPv6:fe80::1]"},
        {"", QHostAddress(QHostAddress::LocalHostIPv6), "[IPv6:::1]"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GreetingName(row.FullName, row.Local), row.Name) << row.FullName.toStdString();
}

TEST(GreetingName, FullNamesAreDomainNamesOfTwoLabelsOrMore) {
    for (const char* name : {"vm.example.org", "mail-1.x.test.", "a.b"})
        EXPECT_TRUE(IsFullHostName(QString::fromLatin1(name))) << name;
    for (const char* name : {"vm", "", "localhost", "localhost.localdomain", "192.0.2.1",
                             "-a.example", "a..example", "a b.example", "under_score.example"})
        EXPECT_FALSE(IsFullHostName(QString::fromLatin1(name))) << name;
}

TEST(DeclaredSize, CountsTheMessageWithoutStuffingOrTheClosingDot) {
    EXPECT_EQ(DeclaredSize("A: b\r\n\r\nbody\r\n.\r\n"), 14);
    EXPECT_EQ(DeclaredSize("A: b\r\n\r\n..\r\n..x\r\n.\r\n"), 15);
}

} // namespace
