// SPDX-License-Identifier: GPL-3.0-or-later
// Send eMail and Open in Mail Program in the window: a send that leaves the
// window alive, its ends, and the hand-over to the desktop's mail program.
#include "MailTestSupport.h"
#include "MailText.h"
#include "Mailto.h"
#include "SendCommand.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The window with its mail templates in the test's own folder.
class MailWindowTest : public ShownWindowTest {
protected:
    void WriteHeader(const QString& host, const QString& recipients,
                     const QString& sender = QStringLiteral("me@x.org")) {
        Write(Main->MailTemplates.MailHeaderPath,
              (host + "\r\n\r\n\r\n" + recipients + "\r\n" + sender + "\r\nSudoku Entry\r\n")
                  .toUtf8());
    }

    bool Sending() const { return Main->MailSend->IsRunning(); }
};

// A server that takes the connection and never says a word.
struct SilentServer {
    SilentServer() { EXPECT_TRUE(Listener.listen(QHostAddress::LocalHost)); }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(Listener.serverPort()); }
    QTcpSocket* Accepted() {
        if (!QTest::qWaitFor([&] { return Listener.hasPendingConnections(); }, 5000))
            return nullptr;
        return Listener.nextPendingConnection();
    }
    QTcpServer Listener;
};

// Each way the user has of stopping a send.
struct StopWay {
    const char* Name;
    std::function<void(TMain&)> Stop;
};

const StopWay StopWays[] = {
    // The offscreen platform activates the box as it shows (a desktop
    // leaves the window active); a user who types in the window has made
    // it active again.
    {"Escape in the window",
     [](TMain& main) {
         QApplication::setActiveWindow(&main);
         QTest::keyClick(main.Grid()->Cell(40), Qt::Key_Escape);
     }},
    {"Escape in the box",
     [](TMain& main) { QTest::keyClick(main.MailSend->Progress, Qt::Key_Escape); }},
    {"Cancel in the box", [](TMain& main) { main.MailSend->CancelButton->click(); }},
    {"closing the window", [](TMain& main) { main.close(); }},
};

TEST_F(MailWindowTest, SendLeavesTheWindowAliveAndEachWayOfStoppingEndsItAtOnce) {
    for (const StopWay& way : StopWays) {
        SCOPED_TRACE(way.Name);
        OpenWindow();
        Log.clear();
        SilentServer server;
        WriteHeader(server.Host(), QStringLiteral("ann@x.org"));
        // A "Sent!" of an earlier send.
        Main->Label()->SetStatus(QStringLiteral("Sent!"), Qt::red);
        Main->Label()->show();
        QStringList paints;
        StatusPaintRecorder recorder(*Main, paints);

        Main->Grid()->Cell(40)->setFocus();
        QTest::keyClick(Main->Grid()->Cell(40), Qt::Key_F7);
        ASSERT_TRUE(Sending());
        EXPECT_EQ(Status(), "Sending... " + Blue);
        EXPECT_TRUE(Main->Label()->isVisible());
        // The caption shows whole, inside the window.
        const QRect label = Main->Label()->geometry();
        EXPECT_GE(label.width(), Main->Label()->sizeHint().width());
        EXPECT_GE(label.left(), 0);
        EXPECT_LE(label.right(), Main->centralWidget()->width() - 1);
        EXPECT_FALSE(Main->Commands().ToolButton9->isEnabled());
        EXPECT_FALSE(Main->Commands().SendeMail1->isEnabled());
        EXPECT_TRUE(Main->MailSend->Progress->isVisible());
        QTcpSocket* accepted = server.Accepted();
        ASSERT_NE(accepted, nullptr);

        // The window paints and takes input while the server is silent.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return paints.contains("paint: Sending... " + Blue); }, 5000));
        QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_7);
        EXPECT_EQ(Main->Grid()->Cell(0)->text(), QStringLiteral("7"));
        EXPECT_TRUE(Sending());

        way.Stop(*Main);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Sending(); }, 1000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return accepted->state() == QAbstractSocket::UnconnectedState; }, 1000))
            << "the connection is closed";
        EXPECT_EQ(accepted->readAll(), QByteArray());
        EXPECT_EQ(Log, QStringList()) << "nothing reported";
        EXPECT_FALSE(Main->MailSend->Progress->isVisible());
        EXPECT_TRUE(Main->Commands().ToolButton9->isEnabled());
        EXPECT_TRUE(Main->Commands().SendeMail1->isEnabled());
        EXPECT_FALSE(Main->Label()->isVisible()) << "the earlier Sent! is gone";
        EXPECT_EQ(Main->isVisible(), std::string(way.Name) != "closing the window");
    }
}

// A server that takes the whole message and then never confirms it, as one
// still delivering does.
class QuietAfterTheMessage : public QObject {
public:
    QuietAfterTheMessage() {
        EXPECT_TRUE(Listener.listen(QHostAddress::LocalHost));
        connect(&Listener, &QTcpServer::newConnection, this, [this] {
            Client = Listener.nextPendingConnection();
            Client->write("220 ready\r\n");
            connect(Client, &QTcpSocket::readyRead, this, &QuietAfterTheMessage::Answer);
        });
    }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(Listener.serverPort()); }

    QTcpServer Listener;
    QTcpSocket* Client = nullptr;
    bool MessageEnded = false;

private:
    void Answer() {
        while (Client->canReadLine()) {
            const QByteArray line = Client->readLine();
            if (InData) {
                MessageEnded = line == ".\r\n";
                InData = !MessageEnded;
            } else if (line.startsWith("DATA")) {
                InData = true;
                Client->write("354 go on\r\n");
            } else if (!line.startsWith("QUIT")) {
                Client->write("250 ok\r\n");
            }
        }
    }
    bool InData = false;
};

// Stopped while the server is still to confirm the message, a send says the
// mail may have been delivered: sending again could deliver it twice.
TEST_F(MailWindowTest, StoppingAfterTheWholeMessageSaysItMayHaveBeenDelivered) {
    for (const StopWay& way : StopWays) {
        SCOPED_TRACE(way.Name);
        OpenWindow();
        Log.clear();
        QuietAfterTheMessage server;
        WriteHeader(server.Host(), QStringLiteral("ann@x.org"));
        Main->Commands().SendeMail1->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.MessageEnded; }, 10000))
            << Log.join("; ").toStdString();
        QTest::qWait(100);
        ASSERT_TRUE(Sending());
        EXPECT_EQ(Status(), "Sending... " + Blue);

        way.Stop(*Main);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Sending(); }, 1000));
        ASSERT_EQ(Log.size(), 1);
        EXPECT_EQ(Log[0], "box: " + UnconfirmedText("Sending was cancelled while the server was "
                                                    "still to confirm the message."));
        EXPECT_NE(Status(), "Sent! " + Red);
    }
}

// A keyring that answers a read only when the test says so, as one waiting
// for its unlock prompt does.
class WaitingKeyring : public SecretBackend {
public:
    void WriteLater(const QString&, const QString&, QObject*, Answer done) override {
        done({SecretResult::Ok, {}, {}});
    }
    void RemoveLater(const QString&, QObject*, Answer done) override {
        done({SecretResult::Ok, {}, {}});
    }
    void ReadLater(const QString& key, QObject* context, Answer done) override {
        Keys.append(key);
        Answers.append([asker = QPointer<QObject>(context), done](const QString& password) {
            if (asker)
                done({SecretResult::Ok, password, {}});
        });
    }
    QStringList Keys;
    QList<std::function<void(const QString&)>> Answers;

    // Put in the window's place of the keyring, with s1.sys naming a sign-in
    // as ann at host, whose password the keyring keeps.
    static WaitingKeyring& Install(TMain& main, const QString& host) {
        auto backend = std::make_unique<WaitingKeyring>();
        WaitingKeyring& keyring = *backend;
        main.MailCredentials.ReplaceBackend(std::move(backend));
        ::Write(main.MailTemplates.MailHeaderPath,
                (host + "\r\nann\r\n\r\nbob@x.org\r\nme@x.org\r\nS\r\n").toUtf8());
        return keyring;
    }
};

TEST_F(MailWindowTest, KeyringReadLeavesTheWindowAliveAndStopsWithTheSend) {
    for (const StopWay& way : StopWays) {
        SCOPED_TRACE(way.Name);
        OpenWindow();
        Log.clear();
        SilentServer server;
        WaitingKeyring& keyring = WaitingKeyring::Install(*Main, server.Host());

        QTest::keyClick(Main->Grid()->Cell(40), Qt::Key_F7);
        ASSERT_EQ(keyring.Keys, QStringList{CredentialStore::EntryKey(server.Host(), "ann")});
        ASSERT_TRUE(Sending());
        EXPECT_EQ(Status(), "Sending... " + Blue);
        EXPECT_FALSE(Main->Commands().SendeMail1->isEnabled());
        EXPECT_TRUE(Main->MailSend->Progress->isVisible());
        // The window takes input while the keyring has not answered.
        QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_7);
        EXPECT_EQ(Main->Grid()->Cell(0)->text(), QStringLiteral("7"));

        way.Stop(*Main);
        EXPECT_FALSE(Sending());
        EXPECT_FALSE(Main->MailSend->Progress->isVisible());
        EXPECT_TRUE(Main->Commands().SendeMail1->isEnabled());
        // A late answer starts nothing.
        keyring.Answers.first()(QStringLiteral("late"));
        EXPECT_FALSE(Sending());
        QTest::qWait(200);
        EXPECT_FALSE(server.Listener.hasPendingConnections()) << "no connection made";
        EXPECT_EQ(Log, QStringList()) << "nothing reported";
    }

    // Once the keyring answers, the send goes on to the server.
    OpenWindow();
    SilentServer server;
    WaitingKeyring& keyring = WaitingKeyring::Install(*Main, server.Host());
    Main->Commands().SendeMail1->trigger();
    ASSERT_EQ(keyring.Answers.size(), 1);
    keyring.Answers.first()(QStringLiteral("secret"));
    EXPECT_NE(server.Accepted(), nullptr);
    EXPECT_TRUE(Sending());
    Main->MailSend->Cancel();
}

TEST_F(MailWindowTest, SendReadsTheHeaderThenComposesThenSendsAndReportsTheEnd) {
    QTemporaryDir dir;
    ServerProcess server(QStringLiteral("smtp_server.py"), {dir.path()});
    ASSERT_NE(server.Port(), 0);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.Port());
    const TemplatePaths& paths = Main->MailTemplates;

    // Without s1.sys the command ends before composing: the missing s2.sys
    // would be reported otherwise.
    ASSERT_TRUE(QFile::remove(paths.MailHeaderPath));
    ASSERT_TRUE(QFile::remove(paths.TextBeforePath));
    Main->Commands().SendeMail1->trigger();
    EXPECT_FALSE(Sending());
    EXPECT_EQ(Log, QStringList());
    Write(paths.TextBeforePath, QByteArray(DefaultTextBefore.data(), DefaultTextBefore.size()));

    WriteHeader(host, QStringLiteral("ann@x.org"), QStringLiteral("Solver <me@x.org>"));
    Main->Commands().SendeMail1->trigger();
    ASSERT_TRUE(Sending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Sending(); }, 10000));
    EXPECT_EQ(Log, QStringList());
    EXPECT_EQ(Status(), "Sent! " + Red);
    EXPECT_TRUE(Main->Label()->isVisible());
    QFile record(dir.filePath(QStringLiteral("message-1.json")));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QJsonObject message = QJsonDocument::fromJson(record.readAll()).object();
    EXPECT_EQ(message["mail_from"].toString(), QStringLiteral("me@x.org"));
    EXPECT_EQ(message["rcpt_tos"].toArray(), QJsonArray({"ann@x.org"}));

    // A refused recipient: the box gives the reason, and the Sent! goes.
    WriteHeader(host, QStringLiteral("refuse@x.org"));
    Main->Commands().SendeMail1->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Sending(); }, 10000));
    EXPECT_EQ(Log, QStringList({"box: " + SendErrorText("The server refused the recipient "
                                                        "refuse@x.org: 550 5.1.1 <refuse@x.org>: "
                                                        "Recipient address rejected: User "
                                                        "unknown")}));
    EXPECT_FALSE(Main->Label()->isVisible());

    // Refused before connecting: the box comes at once.
    Log.clear();
    Write(paths.MailHeaderPath, QByteArray(DefaultMailHeader.data(), DefaultMailHeader.size()));
    Main->Commands().SendeMail1->trigger();
    EXPECT_FALSE(Sending());
    EXPECT_EQ(Log, QStringList({"box: " + SendErrorText("No mail host is set.")}));
}

// --- Open in Mail Program ------------------------------------------------------

// A desktop of its own under a fresh HOME: no desktop environment, no mail
// program unless a test registers one through xdg-mime. The offscreen
// platform has no desktop services; ctest runs these under Xvfb.
class DesktopTest : public MailWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the desktop's services: run with QT_QPA_PLATFORM=xcb";
        MailWindowTest::SetUp();
        for (const char* folder :
             {"home", "config", "data/applications", "system-data", "system-config"})
            QDir(Home.path()).mkpath(QLatin1String(folder));
        const auto path = [this](const char* name) {
            return QFile::encodeName(Home.filePath(name));
        };
        for (const auto& [name, value] : {std::pair<const char*, QByteArray>{"HOME", path("home")},
                                          {"XDG_CONFIG_HOME", path("config")},
                                          {"XDG_DATA_HOME", path("data")},
                                          {"XDG_DATA_DIRS", path("system-data")},
                                          {"XDG_CONFIG_DIRS", path("system-config")},
                                          {"XDG_CURRENT_DESKTOP", {}},
                                          {"DESKTOP_SESSION", {}},
                                          {"KDE_FULL_SESSION", {}},
                                          {"GNOME_DESKTOP_SESSION_ID", {}},
                                          {"BROWSER", {}}})
            Environment.push_back(std::make_unique<ScopedEnvironment>(name, value));
    }
    void TearDown() override {
        Environment.clear();
        if (Main)
            MailWindowTest::TearDown();
    }

    // A stand-in mail program that writes the address it is given to Received.
    void RegisterStandIn() {
        const QString script = Home.filePath(QStringLiteral("standin.sh"));
        Write(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(Received) +
                          ".part' && mv '" + QFile::encodeName(Received) + ".part' '" +
                          QFile::encodeName(Received) + "'\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Write(Home.filePath(QStringLiteral("data/applications/standin-mail.desktop")),
              "[Desktop Entry]\nType=Application\nName=Stand-in mail\nExec=" +
                  QFile::encodeName(script) + " %u\nMimeType=x-scheme-handler/mailto;\n");
        QProcess mime;
        mime.start(QStringLiteral("xdg-mime"),
                   {"default", "standin-mail.desktop", "x-scheme-handler/mailto"});
        ASSERT_TRUE(mime.waitForFinished(10000));
        ASSERT_EQ(mime.exitCode(), 0) << mime.readAllStandardError().toStdString();
    }

    QTemporaryDir Home;
    QString Received = Home.filePath(QStringLiteral("received.txt"));
    std::vector<std::unique_ptr<ScopedEnvironment>> Environment;
};

TEST_F(DesktopTest, OpenInMailProgramHandsTheAddressToTheRegisteredProgram) {
    RegisterStandIn();
    WriteHeader(QStringLiteral("mail.x.org"), QStringLiteral("ann@x.org, Bob <bob@y.org>"));
    EnterPuzzle(*Main, "53..7...." + std::string(72, '.'));
    Main->Commands().OpenInMailProgram1->trigger();
    EXPECT_EQ(Log, QStringList());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Received); }, 10000));

    Main->Engine.ReadCells();
    QByteArrayList lines;
    ComposeMailText(lines, Main->MailTemplates, DigitsOf(Main->Engine.EnteredGrid));
    const QUrl expected =
        MailtoUrl({{"", "ann@x.org"}, {"Bob", "bob@y.org"}}, QStringLiteral("Sudoku Entry"), lines);
    EXPECT_EQ(ReadAll(Received), expected.toEncoded());
    EXPECT_TRUE(ReadAll(Received).startsWith("mailto:ann@x.org,bob@y.org?subject=Sudoku%20Entry"
                                             "&body=Dear%20Sir%2C%0D%0A%0D%0A"));
    EXPECT_TRUE(ReadAll(Received).contains("%0D%0A5%203%200%200%207%200%200%200%200%20%0D%0A"));
}

TEST_F(DesktopTest, OpenInMailProgramWithoutOneSaysSo) {
    Main->Commands().OpenInMailProgram1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Log.isEmpty(); }, 10000));
    EXPECT_EQ(Log, QStringList({"box: No mail program is set up to open mail addresses.\n"
                                "Use Save eMail Text to write the message to a file for your "
                                "mail program."}));
}

// The look-up of the mail program runs beside the window: a slow xdg-mime
// leaves it taking input, and its answer comes later.
TEST_F(DesktopTest, OpenInMailProgramLeavesTheWindowAliveWhileItLooksUp) {
    const QString bin = Home.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString slow = bin + QStringLiteral("/xdg-mime");
    Write(slow, "#!/bin/sh\nsleep 2\n");
    QFile::setPermissions(slow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ScopedEnvironment path("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));

    Main->Commands().OpenInMailProgram1->trigger();
    EXPECT_EQ(Log, QStringList()) << "the command waited for xdg-mime";
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_7);
    EXPECT_EQ(Main->Grid()->Cell(0)->text(), QStringLiteral("7"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Log.isEmpty(); }, 10000));
    EXPECT_TRUE(Log.first().startsWith("box: No mail program is set up"));
}

} // namespace
