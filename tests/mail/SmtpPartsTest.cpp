// SPDX-License-Identifier: GPL-3.0-or-later
// The small steps of the SMTP client: what an EHLO reply offers, the PLAIN
// sign-in token and the server's text as an error message shows it.
#include "SmtpExtensions.h"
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
        EhloCase{"ParametersOfOthersAreIgnored", {"x", "SIZE 1000", "HELP"}, {}}),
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

} // namespace
