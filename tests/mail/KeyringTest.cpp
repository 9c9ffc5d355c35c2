// SPDX-License-Identifier: GPL-3.0-or-later
// Runs inside keyring.sh (a private Secret Service) and nokeyring.sh (no
// session bus at all); see those scripts.
#include "Credentials.h"
#include "MailHeader.h"
#include "MailTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What secret-tool finds for the program's entry; nothing when it finds none.
std::optional<QString> LookUp(const QString& key) {
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {"lookup", "server", "Gridmere", "user", key, "type", "plaintext"});
    EXPECT_TRUE(tool.waitForFinished(15000));
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RealKeyring, PasswordLivesInTheKeyringNotTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s1.sys");
    const QString password = QString::fromUtf8("s3cr€t \"quoted\"");
    const QString key = CredentialStore::EntryKey("mail.example.org", "ann");
    {
        CredentialStore store;
        const MailHeaderSaveResult saved = WriteMailHeaderNow(
            path, {"mail.example.org", "ann", password, "", "me@x.org", "S"}, store);
        EXPECT_TRUE(saved.File.Saved());
        EXPECT_EQ(saved.Password.Kind, SaveKind::Saved) << saved.Password.Reason.toStdString();
    }
    EXPECT_EQ(FileBytes(path), "mail.example.org\r\nann\r\n\r\n\r\nme@x.org\r\nS\r\n");
    EXPECT_EQ(LookUp(key), password);

    CredentialStore later; // as in the next run of the program
    EXPECT_EQ(ReadMailHeaderNow(path, later)->Password, password);
    EXPECT_EQ(PasswordNow(later, "mail.example.org", "bob"), QString());

    // Replacing, then removing with an empty password.
    ASSERT_TRUE(SetPasswordNow(later, "mail.example.org", "ann", "second").Saved());
    EXPECT_EQ(LookUp(key), QStringLiteral("second"));
    ASSERT_TRUE(SetPasswordNow(later, "mail.example.org", "ann", QString()).Saved());
    EXPECT_EQ(LookUp(key), std::nullopt);
    EXPECT_EQ(ReadMailHeaderNow(path, later)->Password, QString());
    EXPECT_TRUE(SetPasswordNow(later, "nowhere", "nobody", QString()).Saved())
        << "removing nothing is no failure";
}

// The read the Send command makes: the call returns before the keyring has
// answered, the answer comes through the event loop, and an answer whose
// asker is gone is dropped.
TEST(RealKeyring, ReadingLaterWaitsForNothing) {
    {
        CredentialStore writer;
        ASSERT_TRUE(SetPasswordNow(writer, "mail.example.org", "zoe", "later").Saved());
    }
    CredentialStore store; // holds nothing in memory: every read asks the keyring
    std::optional<QString> answer;
    QObject asker;
    store.ReadPassword("mail.example.org", "zoe", &asker,
                       [&](const QString& password) { answer = password; });
    EXPECT_FALSE(answer) << "answered inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 15000));
    EXPECT_EQ(*answer, QStringLiteral("later"));

    bool answered = false;
    {
        QObject gone;
        store.ReadPassword("mail.example.org", "zoe", &gone,
                           [&](const QString&) { answered = true; });
    }
    QTest::qWait(500);
    EXPECT_FALSE(answered);

    std::optional<QString> none;
    store.ReadPassword("mail.example.org", "nobody", &asker,
                       [&](const QString& password) { none = password; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return none.has_value(); }, 15000));
    EXPECT_EQ(*none, QString());
    ASSERT_TRUE(SetPasswordNow(store, "mail.example.org", "zoe", QString()).Saved());
}

TEST(NoKeyring, PasswordIsKeptInMemoryAndTheUserTold) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s1.sys");
    CredentialStore store;
    const MailHeaderSaveResult saved =
        WriteMailHeaderNow(path, {"mail.example.org", "ann", "secret", "", "", ""}, store);
    ASSERT_TRUE(saved.File.Saved());
    EXPECT_EQ(FileBytes(path), "mail.example.org\r\nann\r\n\r\n\r\n\r\n\r\n");
    ASSERT_EQ(saved.Password.Kind, SaveKind::PasswordNotKept);
    const QString& notice = saved.Password.Reason;
    EXPECT_FALSE(notice.section('\n', 1, 1).trimmed().isEmpty())
        << "gives the library's reason: " << notice.toStdString();
    EXPECT_EQ(ReadMailHeaderNow(path, store)->Password, QStringLiteral("secret"));
    // The password held in memory is at hand at once; a keyring that cannot
    // be reached answers later with none.
    QObject asker;
    std::optional<QString> held, missing;
    store.ReadPassword("mail.example.org", "ann", &asker,
                       [&](const QString& password) { held = password; });
    EXPECT_EQ(held, QStringLiteral("secret"));
    store.ReadPassword("mail.example.org", "bob", &asker,
                       [&](const QString& password) { missing = password; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.has_value(); }, 15000));
    EXPECT_EQ(*missing, QString());
}

} // namespace
