// SPDX-License-Identifier: GPL-3.0-or-later
// TLS, sign-in, 8-bit text and international addresses against aiosmtpd and
// the scripted server, with certificates of a throw-away authority.
#include "CertificateText.h"
#include "MailTestSupport.h"
#include "MailTls.h"
#include "SendMail.h"
#include "SmtpMessage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends mail through SendMail to server processes on this machine and checks three things: the
// kind of result, the text shown to the user and what the server received. The aiosmtpd tests read
// accepted messages back from JSON files in the fixture's folder, while the scripted ones compare
// a transcript that is fetched once sending is over. Trusted authorities are chosen through
// SSL_CERT_FILE and SSL_CERT_DIR, so those variables have to be set before the client runs and
// stay set until it ends. The last two tests go below SendMail, to the loading of authorities and
// to cancelling a running client.
const QList<QByteArray> Body = {"Dear Sir,", "", "5 3 4 6 7 8 9 1 2 ", "Best Regards,"};

// The timeouts bound how long a stuck exchange can hold up the run. The fixed HELO name makes the
// transcripts predictable, as they are compared from "EHLO tester.local" on.
SmtpSettings TestSettings() {
    SmtpSettings settings;
    settings.ConnectTimeoutMs = 5000;
    settings.ReplyTimeoutMs = 5000;
    settings.HeloName = QStringLiteral("tester.local");
    return settings;
}

MailHeader Header(const QString& host, const QString& user = {}, const QString& password = {}) {
    return {host, user, password, "ann@x.org", "me@x.org", "Sudoku Entry"};
}

// The server script stores raw bytes as base64, since a JSON string cannot carry arbitrary bytes.
// A missing value gives an empty array, which then fails the caller's comparison.
QByteArray Bytes(const QJsonValue& value) {
    return QByteArray::fromBase64(value.toString().toLatin1());
}

// The message as Python's email package reads it: headers and decoded body.
QJsonObject Decode(const QByteArray& content) {
    // Output that is no JSON object gives an empty object, so a script that failed shows up as
    // empty strings in the comparisons.
    return QJsonDocument::fromJson(RunScript(QStringLiteral("decode_message.py"), content))
        .object();
}

// --- against aiosmtpd -------------------------------------------------------

struct TlsRow {
    const char* Name;
    QStringList Options; // for smtp_server.py; "good"/"wrongname" name a certificate
    QString Host;        // %1 is the port
    const char* Trust;   // "file", "folder" or nothing
    QString User, Password;
    SendKind Kind;
    QJsonArray SignIn; // mechanism and user the server saw
};

// Dir is the link between a test and its server: Options passes its path as the first argument,
// and Message reads back what the server wrote there. Options must therefore be called after any
// change of Dir and before the server starts.
class TlsServerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the certificate
    // files without checking for them again.
    void SetUp() override { ASSERT_TRUE(TestAuthority::Shared().Ready()); }

    QStringList Options(const QStringList& options) {
        const TestAuthority& ca = TestAuthority::Shared();
        QStringList arguments{Dir.path()};
        for (const QString& option : options) {
            if (option.startsWith(QLatin1String("--")))
                arguments << option;
            else
                arguments << "--cert=" + ca.CertificateFile(option)
                          << "--key=" + ca.KeyFile(option);
        }
        return arguments;
    }
    // Numbers start at 1. An empty object means that no such message was stored, and the tests
    // rely on this to show that nothing was delivered.
    QJsonObject Message(int number) {
        QFile file(Dir.filePath(QStringLiteral("message-%1.json").arg(number)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QTemporaryDir Dir;
};

// Each row starts its own server, sends one mail and compares the outcome. Rows differ in what the
// server offers, how the host is written, and whether and through which variable the authority is
// trusted.
TEST_F(TlsServerTest, EncryptionSignInAndCertificateChecks) {
    // Here the port travels inside the host text, so reading it from there is tested too; the
    // scripted tests set it in the settings instead.
    const QString plain = QStringLiteral("127.0.0.1:%1");
    const QString smtps = QStringLiteral("smtps://127.0.0.1:%1");
    const QJsonArray none;
    const TlsRow rows[] = {
        {"STARTTLS", {"good"}, plain, "file", {}, {}, SendKind::Sent, none},
        {"STARTTLS, authority from SSL_CERT_DIR",
         {"good"},
         plain,
         "folder",
         {},
         {},
         SendKind::Sent,
         none},
        {"STARTTLS, AUTH PLAIN",
         {"good", "--auth=ann:s3cr%t"},
         plain,
         "file",
         "ann",
         "s3cr%t",
         SendKind::Sent,
         {"PLAIN", "ann"}},
        {"STARTTLS, only AUTH LOGIN offered",
         {"good", "--auth=ann:s3cr%t", "--login-only"},
         plain,
         "file",
         "ann",
         "s3cr%t",
         SendKind::Sent,
         {"LOGIN", "ann"}},
        {"AUTH PLAIN, wrong password",
         {"good", "--auth=ann:s3cr%t"},
         plain,
         "file",
         "ann",
         "wrong-pw",
         SendKind::AuthRefused,
         none},
        {"AUTH LOGIN, wrong password",
         {"good", "--auth=ann:s3cr%t", "--login-only"},
         plain,
         "file",
         "ann",
         "wrong-pw",
         SendKind::AuthRefused,
         none},
        {"smtps://, AUTH PLAIN",
         {"good", "--implicit-tls", "--auth=ann:s3cr%t"},
         smtps,
         "file",
         "ann",
         "s3cr%t",
         SendKind::Sent,
         {"PLAIN", "ann"}},
        {"authority not trusted",
         {"good"},
         plain,
         nullptr,
         {},
         {},
         SendKind::CertificateUntrusted,
         none},
        {"smtps://, authority not trusted",
         {"good", "--implicit-tls"},
         smtps,
         nullptr,
         {},
         {},
         SendKind::CertificateUntrusted,
         none},
        {"certificate for another name",
         {"wrongname"},
         plain,
         "file",
         {},
         {},
         SendKind::CertificateUntrusted,
         none},
        {"smtps://, certificate for another name",
         {"wrongname", "--implicit-tls"},
         smtps,
         "file",
         {},
         {},
         SendKind::CertificateUntrusted,
         none},
        // The password would cross in clear, if only to this machine.
        {"sign-in offered without TLS on this machine",
         {"--auth=ann:s3cr%t", "--auth-in-clear"},
         plain,
         nullptr,
         "ann",
         "s3cr%t",
         SendKind::TlsNotOffered,
         none},
    };
    const TestAuthority& ca = TestAuthority::Shared();
    for (const TlsRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The swap gives the fixture a new folder and leaves the previous row's in the local
        // variable, which deletes it at the end of the pass. Without this, Message(1) could find
        // the message of an earlier row. It has to come before Options reads the path.
        QTemporaryDir dir;
        Dir.swap(dir);
        ServerProcess server(QStringLiteral("smtp_server.py"), Options(row.Options));
        ASSERT_NE(server.Port(), 0);
        const QByteArray trust = row.Trust == nullptr ? QByteArray() : QByteArray(row.Trust);
        // Both variables are set for each row, empty unless chosen, so that at most one of them
        // names the test authority and the row does not depend on the environment of whoever runs
        // the tests.
        ScopedEnvironment file("SSL_CERT_FILE", trust == "file"
                                                    ? QFile::encodeName(ca.AuthorityFile())
                                                    : QByteArray());
        ScopedEnvironment folder("SSL_CERT_DIR", trust == "folder"
                                                     ? QFile::encodeName(ca.AuthorityFolder())
                                                     : QByteArray());
        const SendResult result = SendMail(
            Header(row.Host.arg(server.Port()), row.User, row.Password), Body, TestSettings());
        EXPECT_EQ(result.Kind, row.Kind) << result.Detail.toStdString();
        // Checked for each row, whatever the outcome: no text for the user may hold the password.
        // For the right one a fragment is searched, so a partly shown password fails as well.
        EXPECT_FALSE(result.Detail.contains(QStringLiteral("s3cr")) ||
                     result.Detail.contains(QStringLiteral("wrong-pw")))
            << result.Detail.toStdString();
        // This picks the two rows where the authority is unknown. The rows with a certificate for
        // another name trust the authority, and their different text is compared in the next test.
        if (row.Kind == SendKind::CertificateUntrusted && row.Trust == nullptr) {
            // Where the trusted authorities are, and how to add one.
            EXPECT_TRUE(result.Detail.startsWith(
                QStringLiteral("The certificate of 127.0.0.1 is not trusted: ")))
                << result.Detail.toStdString();
            EXPECT_TRUE(result.Detail.contains(SystemCertificateFolder() + ". To trust"))
                << result.Detail.toStdString();
            EXPECT_TRUE(result.Detail.contains(QStringLiteral("SSL_CERT_FILE")) &&
                        result.Detail.contains(QStringLiteral("SSL_CERT_DIR")));
        }
        const QJsonObject message = Message(1);
        // A message is stored exactly when sending succeeded, so a refusal that had still
        // delivered the mail would fail here.
        EXPECT_EQ(message.isEmpty(), row.Kind != SendKind::Sent);
        if (message.isEmpty())
            continue;
        // Rows without sign-in expect an empty array, which toArray also gives for a value that is
        // missing or null.
        EXPECT_EQ(message["auth"].toArray(), row.SignIn);
        EXPECT_EQ(message["rcpt_tos"].toArray(), QJsonArray({"ann@x.org"}));
        if (!row.Host.startsWith(QLatin1String("smtps"))) {
            // In clear only EHLO and STARTTLS; then everything again, encrypted.
            EXPECT_TRUE(
                Bytes(message["raw"])
                    .startsWith(
                        "EHLO tester.local\r\nSTARTTLS\r\n<TLS>\r\nEHLO tester.local\r\nRSET\r\n"))
                << Bytes(message["raw"]).left(200).toStdString();
        }
    }
}

TEST_F(TlsServerTest, CertificateForAnotherNameSaysSo) {
    ServerProcess server(QStringLiteral("smtp_server.py"), Options({"wrongname"}));
    ASSERT_NE(server.Port(), 0);
    // The authority is trusted here, which leaves the name as the only fault and lets the whole
    // text be compared.
    ScopedEnvironment file("SSL_CERT_FILE",
                           QFile::encodeName(TestAuthority::Shared().AuthorityFile()));
    const SendResult result =
        SendMail(Header(QStringLiteral("127.0.0.1:%1").arg(server.Port())), Body, TestSettings());
    EXPECT_EQ(result.Detail,
              QStringLiteral("The certificate of 127.0.0.1 is valid only for mail.example.org, not "
                             "for 127.0.0.1. Write one of those names as the mail host."));
}

// An authority trusted through SSL_CERT_FILE is named among the places
// trusted, when another server's authority is not.
TEST_F(TlsServerTest, UntrustedCertificateNamesTheTrustedPlaces) {
    ServerProcess server(QStringLiteral("smtp_server.py"), Options({"good"}));
    ASSERT_NE(server.Port(), 0);
    // The file need not exist: the text must name the place the variable points to, whether or not
    // anything could be read from it.
    ScopedEnvironment file("SSL_CERT_FILE", "/nonexistent/other-ca.pem");
    // Emptied so that the list in the text holds just the system folder and the file above.
    ScopedEnvironment folder("SSL_CERT_DIR", QByteArray());
    const SendResult result =
        SendMail(Header(QStringLiteral("127.0.0.1:%1").arg(server.Port())), Body, TestSettings());
    EXPECT_EQ(result.Kind, SendKind::CertificateUntrusted);
    EXPECT_TRUE(
        result.Detail.contains(QStringLiteral("The program trusts the certificate "
                                              "authorities in %1, /nonexistent/other-ca.pem.")
                                   .arg(SystemCertificateFolder())))
        << result.Detail.toStdString();
}

TEST_F(TlsServerTest, TextBeyondAsciiGoesAsEightBitAndReadsBack) {
    // Without a certificate among the options the server has no encryption to offer. The mail
    // still goes, because no user name is given and so no password would cross in clear.
    ServerProcess server(QStringLiteral("smtp_server.py"), Options({}));
    ASSERT_NE(server.Port(), 0);
    // The templates are in the system's encoding, UTF-8 here.
    const QList<QByteArray> body = {QString::fromUtf8("Ärger? Keiner: Grüße!").toUtf8(), "5 3 "};
    const SendResult result =
        SendMail(Header(QStringLiteral("127.0.0.1:%1").arg(server.Port())), body, TestSettings());
    ASSERT_TRUE(result.Sent()) << result.Detail.toStdString();
    const QJsonObject message = Message(1);
    const QJsonArray options = message["mail_options"].toArray();
    // The client has to announce 8-bit text in MAIL FROM; the encoding header checked below must
    // agree with it.
    EXPECT_TRUE(options.contains(QStringLiteral("BODY=8BITMIME"))) << options.size();
    const QJsonObject decoded = Decode(Bytes(message["content"]));
    EXPECT_EQ(decoded["Content-Type"].toString(), QStringLiteral("text/plain; charset=\"UTF-8\""));
    EXPECT_EQ(decoded["Content-Transfer-Encoding"].toString(), QStringLiteral("8bit"));
    // Each body line comes back ended by one newline, and the space that closes "5 3 " is kept.
    EXPECT_EQ(decoded["body"].toString(), QString::fromUtf8("Ärger? Keiner: Grüße!\n5 3 \n"));
}

TEST_F(TlsServerTest, AddressesBeyondAsciiNeedSmtpUtf8) {
    const QString recipient = QString::fromUtf8("jürgen@bücher.example");
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "SMTPUTF8 offered" : "SMTPUTF8 not offered");
        // The pass with SMTPUTF8 runs first and stores a message. In the same folder, the second
        // pass would find that file and its check for an empty Message(1) would fail.
        QTemporaryDir dir;
        Dir.swap(dir);
        ServerProcess server(QStringLiteral("smtp_server.py"),
                             Options(offered ? QStringList{"--smtputf8"} : QStringList{}));
        ASSERT_NE(server.Port(), 0);
        MailHeader header = Header(QStringLiteral("127.0.0.1:%1").arg(server.Port()));
        header.Recipients = recipient;
        const SendResult result = SendMail(header, Body, TestSettings());
        if (!offered) {
            // The client must refuse by itself, before any message reaches the server, and name
            // the address at fault.
            EXPECT_EQ(result.Kind, SendKind::NonAsciiAddress);
            EXPECT_EQ(result.Detail,
                      QStringLiteral("The address %1 holds characters beyond ASCII, and the "
                                     "server does not take such addresses (it offers no "
                                     "SMTPUTF8).")
                          .arg(recipient));
            EXPECT_TRUE(Message(1).isEmpty());
            continue;
        }
        ASSERT_TRUE(result.Sent()) << result.Detail.toStdString();
        EXPECT_TRUE(Message(1)["mail_options"].toArray().contains(QStringLiteral("SMTPUTF8")));
        // The address arrives as written: the domain is not turned into its ASCII form, and the To
        // line below carries plain UTF-8 rather than an encoded word.
        EXPECT_EQ(Message(1)["rcpt_tos"].toArray(), QJsonArray({recipient}));
        EXPECT_TRUE(
            Bytes(Message(1)["content"]).contains("\r\nTo: " + recipient.toUtf8() + "\r\n"));
    }
}

// --- against the scripted server --------------------------------------------

struct Scripted {
    SendResult Result;
    QString Transcript;
};

// Runs one mail against a server that answers from the script, which is passed as compact JSON on
// its command line. The settings are taken by value because the server's port is filled in here,
// so the caller's copy stays as it was.
Scripted RunScripted(const QJsonObject& script, const MailHeader& header,
                     SmtpSettings settings = TestSettings(), const QList<QByteArray>& body = Body) {
    ServerProcess server(QStringLiteral("fake_smtp.py"),
                         {QString::fromUtf8(QJsonDocument(script).toJson(QJsonDocument::Compact))});
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // one.
    EXPECT_NE(server.Port(), 0);
    settings.Port = server.Port();
    const SendResult result = SendMail(header, body, settings);
    // Finish comes after SendMail has returned, so the exchange is complete. If nothing was
    // recorded the transcript is empty, and the comparisons with expected commands fail instead of
    // reading past the end of the array.
    const QJsonArray transcripts = QJsonDocument::fromJson(server.Finish()).array();
    return {result, transcripts.isEmpty() ? QString() : transcripts[0].toString()};
}

// The closing line end makes a prefix comparison stop at a whole command: {"EHLO tester.local",
// "QUIT"} gives "EHLO tester.local\r\nQUIT\r\n", which "QUITX" would not match.
QString Commands(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + "\r\n";
}

TEST(ScriptedTlsTest, RepliesSentAheadOfTheHandshakeAreDropped) {
    ASSERT_TRUE(TestAuthority::Shared().Ready());
    const TestAuthority& ca = TestAuthority::Shared();
    ScopedEnvironment trust("SSL_CERT_FILE", QFile::encodeName(ca.AuthorityFile()));
    // Taken as the reply to the EHLO after the handshake, the injected line
    // would make the client fall back to HELO and shift every reply after it.
    const QJsonObject script{
        {"replies", QJsonObject{{"EHLO", "250-fake\r\n250 STARTTLS\r\n"}}},
        {"starttls", QJsonObject{{"cert", ca.CertificateFile("good")},
                                 {"key", ca.KeyFile("good")},
                                 {"inject", "554 5.0.0 injected\r\n"}}},
        {"replies_tls",
         QJsonObject{{"EHLO", "250-fake\r\n250 AUTH PLAIN\r\n"}, {"AUTH", "235 welcome\r\n"}}},
    };
    const Scripted run = RunScripted(script, Header("127.0.0.1", "ann", "pw"));
    EXPECT_TRUE(run.Result.Sent()) << run.Result.Detail.toStdString();
    // AUTH is offered only in the encrypted EHLO reply, so its presence shows that the client read
    // the capabilities again after the handshake and did not use those received in clear.
    EXPECT_TRUE(run.Transcript.startsWith(Commands(
        {"EHLO tester.local", "STARTTLS", "<TLS>", "EHLO tester.local", "RSET",
         "AUTH PLAIN AGFubgBwdw==", "MAIL FROM:<me@x.org>", "RCPT TO:<ann@x.org>", "DATA"})))
        << run.Transcript.toStdString();
}

// A table of sign-in cases without a successful handshake. Each row replaces some of the server's
// replies and states how far the exchange may go, so a password sent where it must not be shows up
// in the transcript.
TEST(ScriptedTlsTest, SignInNeedsEncryptionAndAMechanism) {
    struct Row {
        const char* Name;
        QJsonObject Replies;
        // Goes into ClearSignInToLoopback. The first row takes the default from SmtpSettings
        // instead of a literal, so it also fails if that default starts to allow sign-in in clear.
        bool LoopbackInClear;
        SendKind Kind;
        QString Transcript; // from the first command up to the end
        // Empty where the mail is sent; the text is then not compared.
        QString Detail;
    };
    // LOGIN stands first on purpose to show that the order offered does not decide: the client
    // still signs in with PLAIN.
    const QString ehloAuth = "250-fake\r\n250 AUTH LOGIN PLAIN\r\n";
    // Where encryption is missing or refused the client quits before RSET; where only a usable
    // mechanism is missing it quits after it. In the last row three words of the refusal are
    // masked, and each becomes eight asterisks whatever its length, so the two-letter password
    // does not betray how short it is.
    const Row rows[] = {
        {"no STARTTLS, the program's own settings", QJsonObject{{"EHLO", ehloAuth}},
         SmtpSettings{}.ClearSignInToLoopback, SendKind::TlsNotOffered,
         Commands({"EHLO tester.local", "QUIT"}),
         "The server 127.0.0.1 offers no encryption (STARTTLS), and the password must not "
         "travel in clear. Write the host as smtps://127.0.0.1 if the server takes TLS from "
         "the start."},
        {"in clear to this machine",
         QJsonObject{{"EHLO", ehloAuth}, {"AUTH", "235 ok\r\n"}},
         true,
         SendKind::Sent,
         Commands({"EHLO tester.local", "RSET", "AUTH PLAIN AGFubgBwdw==", "MAIL FROM:<me@x.org>"}),
         {}},
        {"STARTTLS refused",
         QJsonObject{{"EHLO", "250-fake\r\n250 STARTTLS\r\n"}, {"STARTTLS", "454 no\r\n"}}, true,
         SendKind::TlsFailed, Commands({"EHLO tester.local", "STARTTLS", "QUIT"}),
         "The server offered encryption and then refused it: 454 no The refusal is temporary: "
         "try again later."},
        {"no AUTH offered", QJsonObject{}, true, SendKind::AuthNotOffered,
         Commands({"EHLO tester.local", "RSET", "QUIT"}),
         "The server offers no sign-in. Clear the user name to send without one."},
        {"unknown mechanisms only",
         QJsonObject{{"EHLO", "250-fake\r\n250 AUTH CRAM-MD5 XOAUTH2\r\n"}}, true,
         SendKind::AuthNotOffered, Commands({"EHLO tester.local", "RSET", "QUIT"}),
         "The server offers no sign-in that this program knows (PLAIN or LOGIN)."},
        {"older AUTH= form, LOGIN",
         QJsonObject{{"EHLO", "250-fake\r\n250 AUTH=LOGIN\r\n"},
                     {"AUTH", "334 VXNlcm5hbWU6\r\n"},
                     {"YW5U", "334 UGFzc3dvcmQ6\r\n"}, // the user name's line, upper case
                     {"CHC=", "235 ok\r\n"}},
         true,
         SendKind::Sent,
         Commands(
             {"EHLO tester.local", "RSET", "AUTH LOGIN", "YW5u", "cHc=", "MAIL FROM:<me@x.org>"}),
         {}},
        // The refusal repeats what it was sent; none of it reaches the box.
        {"refusal repeating the secret",
         QJsonObject{{"EHLO", ehloAuth}, {"AUTH", "535 bad AGFubgBwdw== pw cHc=\r\n"}}, true,
         SendKind::AuthRefused,
         Commands({"EHLO tester.local", "RSET", "AUTH PLAIN AGFubgBwdw==", "QUIT"}),
         "The server refused the sign-in as ann: 535 bad ******** ******** ********"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        SmtpSettings settings = TestSettings();
        settings.ClearSignInToLoopback = row.LoopbackInClear;
        const Scripted run =
            RunScripted({{"replies", row.Replies}}, Header("127.0.0.1", "ann", "pw"), settings);
        EXPECT_EQ(run.Result.Kind, row.Kind) << run.Result.Detail.toStdString();
        // Only the beginning is compared, so rows that succeed can stop at MAIL FROM and leave the
        // rest of the exchange to other tests.
        EXPECT_TRUE(run.Transcript.startsWith(row.Transcript)) << run.Transcript.toStdString();
        if (!row.Detail.isEmpty()) {
            EXPECT_EQ(run.Result.Detail, row.Detail);
        }
    }
}

TEST(ScriptedTlsTest, WithoutEightBitMimeTextGoesQuotedPrintable) {
    // One line for each thing the encoding must handle: bytes beyond ASCII, a line that is a lone
    // dot, and a space at the end of a line.
    const QList<QByteArray> body = {QString::fromUtf8("Ärger? Keiner.").toUtf8(), ".", "5 3 "};
    const Scripted run = RunScripted({}, Header("127.0.0.1"), TestSettings(), body);
    ASSERT_TRUE(run.Result.Sent()) << run.Result.Detail.toStdString();
    // The line end directly after the address shows that no BODY=8BITMIME was added, since the
    // server had not offered it.
    EXPECT_TRUE(run.Transcript.contains(QStringLiteral("MAIL FROM:<me@x.org>\r\n")));
    const QByteArray transcript = run.Transcript.toLatin1();
    const qsizetype start = transcript.indexOf("DATA\r\n") + 6;
    // Cuts out the message between DATA and the closing dot. The + 2 keeps the line end of the
    // last text line. The body's own lone dot cannot end the search early, because it is sent as
    // "..".
    const QByteArray data =
        transcript.mid(start, transcript.indexOf("\r\n.\r\n", start) + 2 - start);
    // "Ä" is the bytes C3 84 in UTF-8 and becomes =C3=84. The closing space becomes =20, and the
    // lone dot is doubled as SMTP demands.
    EXPECT_TRUE(data.contains("\r\n\r\n=C3=84rger? Keiner.\r\n..\r\n5 3=20\r\n"))
        << data.toStdString();
    QByteArray unstuffed = data;
    // The doubled dot belongs to the SMTP transfer and not to the message, so it is undone before
    // the mail parser sees the text.
    unstuffed.replace("\r\n..", "\r\n.");
    const QJsonObject decoded = Decode(unstuffed);
    EXPECT_EQ(decoded["Content-Transfer-Encoding"].toString(), QStringLiteral("quoted-printable"));
    EXPECT_EQ(decoded["body"].toString(), QString::fromUtf8("Ärger? Keiner.\n.\n5 3 \n"));
}

// --- cancelling ---------------------------------------------------------------

// The authorities of SSL_CERT_FILE and SSL_CERT_DIR are read once, off the
// caller's thread, and read again only when the variables change.
TEST(MailTls, AuthoritiesLoadOnceForTheSameVariables) {
    const TestAuthority& ca = TestAuthority::Shared();
    ASSERT_TRUE(ca.Ready());
    ScopedEnvironment file("SSL_CERT_FILE", QByteArray());
    ScopedEnvironment folder("SSL_CERT_DIR", QFile::encodeName(ca.AuthorityFolder()));
    QFuture<MailTlsAuthorities> first = LoadMailTlsAuthorities();
    // The result arrives a moment before the loading counts as finished.
    first.waitForFinished();
    ASSERT_TRUE(first.result());
    // Read directly from the file, independently of the loader, to have something to compare its
    // result with.
    const QList<QSslCertificate> authority =
        QSslCertificate::fromPath(ca.AuthorityFile(), QSsl::Pem);
    ASSERT_EQ(authority.size(), 1);
    EXPECT_TRUE(first.result()->contains(authority.first()));

    const QFuture<MailTlsAuthorities> again = LoadMailTlsAuthorities();
    // Not waited for: a loading that started again could still be running here, while a kept
    // result is there at once.
    ASSERT_TRUE(again.isFinished());
    // Equal addresses mean that both results share one list. Comparing the certificates would not
    // show a second reading, as the contents would be the same.
    EXPECT_EQ(again.result()->constData(), first.result()->constData()) << "read twice";

    // Hides the folder set above, so both variables are now empty. The loader then returns a null
    // result instead of an empty list, and callers must test for it before use.
    ScopedEnvironment none("SSL_CERT_DIR", QByteArray());
    EXPECT_FALSE(LoadMailTlsAuthorities().result()) << "Qt's own store, read as Qt needs it";
}

TEST(SmtpClientTest, CancelDropsTheConnectionAtOnceWithoutQuit) {
    QTcpServer silent; // takes the connection and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SmtpSettings settings = TestSettings();
    settings.Port = silent.serverPort();
    auto prepared = PrepareMail(Header("127.0.0.1"), Body, settings);
    // std::get further down would throw if preparing had failed and the variant held something
    // else.
    ASSERT_TRUE(std::holds_alternative<SmtpJob>(prepared));

    SmtpClient client(settings);
    QList<SendResult> ends;
    QObject::connect(&client, &SmtpClient::Finished,
                     [&ends](const SendResult& end) { ends.append(end); });
    client.Start(std::get<SmtpJob>(prepared));
    // Callers can rely on Start returning before any Finished arrives, even when the sending is
    // bound to fail.
    EXPECT_TRUE(ends.isEmpty()) << "never from inside Start";
    // Client and server share this thread, so the waiting has to run the event loop; a blocking
    // wait would stop both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 5000));
    QTcpSocket* accepted = silent.nextPendingConnection();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return accepted->state() == QAbstractSocket::ConnectedState; }));
    // Far below the reply timeout of 5000 ms, so the end that follows can come only from Cancel.
    QTest::qWait(50); // the client now waits for the greeting

    client.Cancel();
    // No event loop runs between Cancel and this check, so the signal must have been emitted
    // during the call.
    ASSERT_EQ(ends.size(), 1) << "reported from inside Cancel";
    EXPECT_EQ(ends[0].Kind, SendKind::Cancelled);
    EXPECT_FALSE(client.IsRunning());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return accepted->state() == QAbstractSocket::UnconnectedState; }, 5000));
    // Read after the connection has closed, so it covers all that the client ever sent.
    EXPECT_EQ(accepted->readAll(), QByteArray()) << "no QUIT";
    // Cancelling a client that has already ended must not report a second time.
    client.Cancel();
    EXPECT_EQ(ends.size(), 1);
}

} // namespace
