#include "MailTestSupport.h"
#include "SendMail.h"
#include "SmtpMessage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QByteArray Helo = "tester.local";

SmtpSettings TestSettings(quint16 port) {
    SmtpSettings settings;
    settings.Port = port;
    settings.ConnectTimeoutMs = 5000;
    settings.ReplyTimeoutMs = 5000;
    settings.HeloName = QString::fromLatin1(Helo);
    return settings;
}

const QDateTime Date(QDate(2004, 12, 7), QTime(9, 5, 3), Qt::OffsetFromUTC, 3600);

MailHeader Header(const QString& recipients = QStringLiteral("ann@x.org")) {
    return {"127.0.0.1", "user", "pw", recipients, "me@x.org", "Sudoku Entry"};
}

// The default message text: two template texts around nine grid lines.
const QList<QByteArray> Body = {
    "Dear Sir,",
    "",
    "Please find my solution:",
    "",
    "5 3 4 6 7 8 9 1 2 ",
    "6 7 2 1 9 5 3 4 8 ",
    "1 9 8 3 4 2 5 6 7 ",
    "8 5 9 7 6 1 4 2 3 ",
    "4 2 6 8 5 3 7 9 1 ",
    "7 1 3 9 2 4 8 5 6 ",
    "9 6 1 5 3 7 2 8 4 ",
    "2 8 7 4 1 9 6 3 5 ",
    "3 4 5 2 8 6 1 7 9 ",
    "",
    ".",
    ".signature",
    "Best Regards,",
    "",
};

QByteArray Data(const MailHeader& header, const QList<QByteArray>& body = Body) {
    return FormatMessage(
        {header.Sender, header.Subject, ParseRecipients(header.Recipients), Date, body});
}

// --- against aiosmtpd -------------------------------------------------------

class RealServerTest : public ::testing::Test {
protected:
    QJsonObject Message(int number) {
        QFile file(Dir.filePath(QStringLiteral("message-%1.json").arg(number)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    static QByteArray Bytes(const QJsonValue& value) {
        return QByteArray::fromBase64(value.toString().toLatin1());
    }

    QTemporaryDir Dir;
    ServerProcess Server{QStringLiteral("smtp_server.py"), {Dir.path()}};
};

TEST_F(RealServerTest, DeliversEnvelopeAndExactBytes) {
    ASSERT_NE(Server.Port(), 0);
    const MailHeader header = Header(QStringLiteral("ann@x.org, Bob Brown <bob@y.org>"));
    const SendResult result = SendMail(header, Body, TestSettings(Server.Port()), Date);
    ASSERT_TRUE(result.Sent) << result.Detail.toStdString();

    const QJsonObject message = Message(1);
    EXPECT_EQ(message["mail_from"].toString(), QStringLiteral("me@x.org"));
    EXPECT_EQ(message["rcpt_tos"].toArray(), QJsonArray({"ann@x.org", "bob@y.org"}));
    const QByteArray data = Data(header);
    EXPECT_EQ(Bytes(message["raw"]), "EHLO " + Helo +
                                         "\r\nRSET\r\nMAIL FROM:<me@x.org>\r\n"
                                         "RCPT TO:<ann@x.org>\r\nRCPT TO:<bob@y.org>\r\nDATA\r\n" +
                                         data);
    // What the server stored, dot-stuffing undone: every body line as it was.
    const QByteArray content = Bytes(message["content"]);
    const QByteArray body = content.mid(content.indexOf("\r\n\r\n") + 4);
    EXPECT_EQ(body, Body.join("\r\n") + "\r\n");
    EXPECT_TRUE(content.contains("\r\nTo: ann@x.org, \"Bob Brown\" <bob@y.org>\r\n"));
}

TEST_F(RealServerTest, SemicolonsGiveTheSameCommandsAsCommas) {
    ASSERT_NE(Server.Port(), 0);
    SmtpSettings settings = TestSettings(Server.Port());
    settings.HeloName.clear(); // greets with the machine's host name
    ASSERT_TRUE(SendMail(Header("ann@x.org; bob@y.org"), Body, settings).Sent);
    EXPECT_EQ(Message(1)["rcpt_tos"].toArray(), QJsonArray({"ann@x.org", "bob@y.org"}));
    EXPECT_TRUE(Bytes(Message(1)["raw"])
                    .startsWith("EHLO " + QHostInfo::localHostName().toUtf8() + "\r\nRSET\r\n"));
}

TEST_F(RealServerTest, RefusedRecipientFailsAndTheNextAttemptConnectsAfresh) {
    ASSERT_NE(Server.Port(), 0);
    EXPECT_FALSE(
        SendMail(Header("ann@x.org, refuse@x.org"), Body, TestSettings(Server.Port())).Sent);
    EXPECT_TRUE(Message(1).isEmpty());
    const SendResult second = SendMail(Header("ann@x.org"), Body, TestSettings(Server.Port()));
    ASSERT_TRUE(second.Sent) << second.Detail.toStdString();
    EXPECT_EQ(Message(1)["rcpt_tos"].toArray(), QJsonArray({"ann@x.org"}));
    EXPECT_TRUE(Bytes(Message(1)["raw"]).startsWith("EHLO "));
}

TEST_F(RealServerTest, RefusedAttemptsFail) {
    ASSERT_NE(Server.Port(), 0);
    MailHeader named = Header();
    named.Sender = "Me <me@x.org>"; // sent unchanged inside <>, which servers refuse
    EXPECT_FALSE(SendMail(named, Body, TestSettings(Server.Port())).Sent);
    EXPECT_FALSE(SendMail(Header(""), Body, TestSettings(Server.Port())).Sent); // DATA refused
    EXPECT_TRUE(Message(1).isEmpty());
}

TEST_F(RealServerTest, SendCommandReadsTheHeaderThenComposesThenSends) {
    ASSERT_NE(Server.Port(), 0);
    QHash<QString, QString> keyring;
    std::unique_ptr<CredentialStore> store = MemoryStore(&keyring);
    const QString path = Dir.filePath("s1.sys");
    int composed = 0;
    auto compose = [&] {
        ++composed;
        return Body;
    };
    EXPECT_EQ(RunSendCommand(path, *store, compose, TestSettings(Server.Port())),
              SendOutcome::NoHeaderFile);
    EXPECT_EQ(composed, 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("127.0.0.1\r\n\r\n\r\nann@x.org\r\nme@x.org\r\nSudoku Entry\r\n");
    file.close();
    EXPECT_EQ(RunSendCommand(path, *store, compose, TestSettings(Server.Port())),
              SendOutcome::Sent);
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(Message(1)["rcpt_tos"].toArray(), QJsonArray({"ann@x.org"}));

    // The default header names no server.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\r\n\r\n\r\n\r\n\r\nSudoku Entry\r\n");
    file.close();
    EXPECT_EQ(RunSendCommand(path, *store, compose, TestSettings(Server.Port())),
              SendOutcome::Failed);
}

TEST(SendMailTest, DefaultHeaderNamesNoServerAndFails) {
    const MailHeader defaults{"", "", "", "", "", "Sudoku Entry"};
    EXPECT_FALSE(SendMail(defaults, Body, TestSettings(25)).Sent);
}

TEST(SendMailTest, LineBreaksAndNulInValuesAreRefusedBeforeConnecting) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const SmtpSettings settings = TestSettings(listener.serverPort());

    struct Case {
        const char* Name;
        MailHeader Header;
        QList<QByteArray> Body;
    };
    auto with = [](auto change) {
        MailHeader header = Header();
        change(header);
        return header;
    };
    const Case cases[] = {
        {"CR in subject", with([](MailHeader& h) { h.Subject = "Hi\rBcc: x@y"; }), Body},
        {"LF in recipients", with([](MailHeader& h) { h.Recipients = "a@x.org\nRCPT TO:<b@y>"; }),
         Body},
        {"NUL in sender",
         with([](MailHeader& h) { h.Sender = QString::fromLatin1("me@x.org\0x", 10); }), Body},
        {"CR in host", with([](MailHeader& h) { h.MailHost = "127.0.0.1\r"; }), Body},
        {"LF in body line", Header(), {"one\n.\r\nMAIL FROM:<evil>"}},
    };
    for (const Case& c : cases) {
        const SendResult result = SendMail(c.Header, c.Body, settings);
        EXPECT_FALSE(result.Sent) << c.Name;
        EXPECT_FALSE(listener.waitForNewConnection(100)) << c.Name << ": connected";
    }
}

TEST(SendMailTest, AddressesThatCouldAlterTheEnvelopeAreRefusedBeforeConnecting) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const SmtpSettings settings = TestSettings(listener.serverPort());
    const std::pair<QString, QString> cases[] = {
        {"me@x.org> RET=FULL", "ann@x.org"}, // a parameter smuggled into MAIL FROM
        {"me@x.org", "john smith@x.com"},    // a recipient with a blank
    };
    for (const auto& [sender, recipients] : cases) {
        MailHeader header = Header();
        header.Sender = sender;
        header.Recipients = recipients;
        EXPECT_FALSE(SendMail(header, Body, settings).Sent) << sender.toStdString();
        EXPECT_FALSE(listener.waitForNewConnection(100)) << recipients.toStdString();
    }
}

TEST(SendMailTest, ErrorTextIsTheFixedTwoLines) {
    EXPECT_EQ(SendErrorText(), QStringLiteral("Error sending mail: please check the\n"
                                              "templates and your header entries."));
}

// --- against a scripted server ----------------------------------------------

struct Scripted {
    bool Sent;
    QString Detail;
    QString Transcript; // every byte the server received on its one connection
};

Scripted RunScripted(const QJsonObject& script, SmtpSettings settings = TestSettings(0),
                     const MailHeader& header = Header()) {
    ServerProcess server(QStringLiteral("fake_smtp.py"),
                         {QString::fromUtf8(QJsonDocument(script).toJson(QJsonDocument::Compact))});
    EXPECT_NE(server.Port(), 0);
    settings.Port = server.Port();
    const SendResult result = SendMail(header, Body, settings, Date);
    const QJsonArray transcripts = QJsonDocument::fromJson(server.Finish()).array();
    EXPECT_EQ(transcripts.size(), 1);
    return {result.Sent, result.Detail,
            transcripts.isEmpty() ? QString() : transcripts[0].toString()};
}

QString Commands(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + "\r\n";
}

const QString Ehlo = QStringLiteral("EHLO ") + QString::fromLatin1(Helo);
const QString FullExchangeTail =
    Commands({"RSET", "MAIL FROM:<me@x.org>", "RCPT TO:<ann@x.org>", "DATA"}) +
    QString::fromLatin1(Data(Header())) + Commands({"QUIT"});

TEST(ScriptedServerTest, GreetingOtherThan220SendsOnlyQuit) {
    const Scripted run = RunScripted({{"greeting", "554 go away\r\n"}});
    EXPECT_FALSE(run.Sent);
    EXPECT_EQ(run.Transcript, Commands({"QUIT"}));
}

TEST(ScriptedServerTest, RefusedEhloFallsBackToHelo) {
    const Scripted run = RunScripted({{"replies", QJsonObject{{"EHLO", "502 unknown\r\n"}}}});
    EXPECT_TRUE(run.Sent) << run.Detail.toStdString();
    EXPECT_EQ(run.Transcript,
              Commands({Ehlo, "HELO " + QString::fromLatin1(Helo)}) + FullExchangeTail);
}

TEST(ScriptedServerTest, RefusedHeloEndsWithQuit) {
    const Scripted run = RunScripted(
        {{"replies", QJsonObject{{"EHLO", "502 unknown\r\n"}, {"HELO", "501 who?\r\n"}}}});
    EXPECT_FALSE(run.Sent);
    EXPECT_EQ(run.Transcript, Commands({Ehlo, "HELO " + QString::fromLatin1(Helo), "QUIT"}));
}

TEST(ScriptedServerTest, MultiLineRepliesAndBlankLinesBeforeThem) {
    const Scripted run = RunScripted(
        {{"greeting", "\r\n220-first\r\n220-second\r\n220 third\r\n"},
         {"replies", QJsonObject{{"EHLO", "\r\n250-fake\r\n250-SIZE 1000\r\n250 HELP\r\n"},
                                 {"RSET", "250\r\n"}}}});
    EXPECT_TRUE(run.Sent) << run.Detail.toStdString();
    EXPECT_EQ(run.Transcript, Commands({Ehlo}) + FullExchangeTail);
}

TEST(ScriptedServerTest, RecipientRepliesDecide) {
    const Scripted refused =
        RunScripted({{"replies", QJsonObject{{"RCPT", "550 no such user\r\n"}}}});
    EXPECT_FALSE(refused.Sent);
    EXPECT_EQ(refused.Transcript,
              Commands({Ehlo, "RSET", "MAIL FROM:<me@x.org>", "RCPT TO:<ann@x.org>", "QUIT"}));

    const Scripted forwarded =
        RunScripted({{"replies", QJsonObject{{"RCPT", "251 will forward\r\n"}}}});
    EXPECT_TRUE(forwarded.Sent) << forwarded.Detail.toStdString();
}

TEST(ScriptedServerTest, UnexpectedRepliesFail) {
    const QJsonObject cases[] = {
        {{"MAIL", "553 bad sender\r\n"}},
        {{"DATA", "451 try later\r\n"}},
        {{".", "554 rejected\r\n"}},
        {{"EHLO", "garbage\r\n"}},
    };
    for (const QJsonObject& replies : cases) {
        const Scripted run = RunScripted({{"replies", replies}});
        EXPECT_FALSE(run.Sent) << QJsonDocument(replies).toJson().toStdString();
        EXPECT_TRUE(run.Transcript.endsWith(QStringLiteral("QUIT\r\n")))
            << run.Transcript.toStdString();
    }
}

TEST(ScriptedServerTest, ConnectionClosedDuringDataFails) {
    const Scripted run = RunScripted({{"close_on", "DATA-LINE"}});
    EXPECT_FALSE(run.Sent);
    const Scripted beforeAccepting = RunScripted({{"close_on", "."}});
    EXPECT_FALSE(beforeAccepting.Sent);
}

TEST(ScriptedServerTest, AcceptedMessageIsSentWhateverHappensAtQuit) {
    const Scripted run = RunScripted({{"close_after", "."}});
    EXPECT_TRUE(run.Sent) << run.Detail.toStdString();
}

TEST(ScriptedServerTest, ReplyLineLimitIs16384Characters) {
    const QString longest = QStringLiteral("220 ") + QString(16380, QLatin1Char('x'));
    const Scripted fits = RunScripted({{"greeting", longest + "\r\n"}});
    EXPECT_TRUE(fits.Sent) << fits.Detail.toStdString();

    const Scripted over = RunScripted({{"greeting", longest + "x\r\n"}});
    EXPECT_FALSE(over.Sent);
    EXPECT_EQ(over.Transcript, Commands({"QUIT"}));

    // A reply that never ends is not read on past the limit.
    const Scripted endless = RunScripted({{"greeting", "220 "}, {"flood", 4'000'000}});
    EXPECT_FALSE(endless.Sent);
    EXPECT_TRUE(endless.Detail.contains(QStringLiteral("longer"))) << endless.Detail.toStdString();
}

TEST(ScriptedServerTest, SilentServerFailsAfterTheReplyTimeout) {
    SmtpSettings settings = TestSettings(0);
    settings.ReplyTimeoutMs = 300;
    const Scripted greeting = RunScripted({{"greeting", QJsonValue::Null}}, settings);
    EXPECT_FALSE(greeting.Sent);
    EXPECT_TRUE(greeting.Detail.contains(QStringLiteral("in time")))
        << greeting.Detail.toStdString();

    const Scripted data =
        RunScripted({{"replies", QJsonObject{{".", QJsonValue::Null}}}}, settings);
    EXPECT_FALSE(data.Sent);
    EXPECT_TRUE(data.Transcript.endsWith(QStringLiteral("\r\n.\r\nQUIT\r\n")));
}

TEST(ScriptedServerTest, AReplyThatNeverEndsFailsAfterTheReplyTimeout) {
    SmtpSettings settings = TestSettings(0);
    settings.ReplyTimeoutMs = 300;
    for (const char* line : {"220-more\r\n", "\r\n"}) {
        const Scripted flood =
            RunScripted({{"greeting", QJsonValue::Null}, {"flood_lines", line}}, settings);
        EXPECT_FALSE(flood.Sent);
        EXPECT_TRUE(flood.Detail.contains(QStringLiteral("in time"))) << flood.Detail.toStdString();
    }
}

TEST(ScriptedServerTest, RefusedConnectionFails) {
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const quint16 port = listener.serverPort();
    listener.close();
    const SendResult result = SendMail(Header(), Body, TestSettings(port));
    EXPECT_FALSE(result.Sent);
    EXPECT_TRUE(result.Detail.startsWith(QStringLiteral("connect"))) << result.Detail.toStdString();
}

} // namespace
