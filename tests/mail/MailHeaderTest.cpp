// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailHeader.h"
#include "MailTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MailHeaderTest : public ::testing::Test {
protected:
    QString WriteFile(const QByteArray& bytes) {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Path;
    }
    QByteArray FileBytes() {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("s1.sys"));
    QHash<QString, QString> Keyring;
    std::unique_ptr<CredentialStore> Store = MemoryStore(&Keyring);
};

struct ReadCase {
    const char* Name;
    QByteArray File;
    MailHeader Expected;
};

TEST_F(MailHeaderTest, ReadsSixLinesByTheLineRules) {
    const QString a260(260, QLatin1Char('a'));
    const ReadCase cases[] = {
        {"default header",
         "\r\n\r\n\r\n\r\n\r\nSudoku Entry\r\n",
         {"", "", "", "", "", "Sudoku Entry"}},
        {"three lines", "host\r\nuser\r\npw\r\n", {"host", "user", "pw", "", "", ""}},
        {"LF only", "host\nuser\npw\n", {"host", "user", "pw", "", "", ""}},
        {"no final line end",
         "h\r\nu\r\np\r\nt@x\r\nf@x\r\nSubj",
         {"h", "u", "p", "t@x", "f@x", "Subj"}},
        {"lone CR becomes a space", "ho\rst\r\nu\r\r\n", {"ho st", "u ", "", "", "", ""}},
        {"NUL becomes a space", QByteArray("ho\0st\nu\n", 8), {"ho st", "u", "", "", "", ""}},
        {"260 characters whole", a260.toLatin1() + "\r\nu\r\n", {a260, "u", "", "", "", ""}},
        {"longer line read whole, next line read",
         QByteArray(300, 'a') + "\r\nnext\r\n",
         {QString(300, QLatin1Char('a')), "next", "", "", "", ""}},
        {"long line with LF only",
         QByteArray(261, 'a') + "\nnext\n",
         {QString(261, QLatin1Char('a')), "next", "", "", "", ""}},
        {"character of two bytes across byte 260",
         "\n\n\n\n\n" + QByteArray(259, 'a') + "\xc3\xbc\r\n",
         {"", "", "", "", "", QString(259, QLatin1Char('a')) + QChar(0xfc)}},
        {"file ends inside a line", "host\r\nus", {"host", "us", "", "", "", ""}},
        {"seventh line ignored", "1\n2\n3\n4\n5\n6\n7\n", {"1", "2", "3", "4", "5", "6"}},
        {"empty file", "", {}},
        {"UTF-8 subject",
         "\n\n\n\n\nGr\xc3\xbc\xc3\x9f\x65\n",
         {"", "", "", "", "", QString::fromUtf8("Grüße")}},
    };
    for (const ReadCase& c : cases) {
        WriteFile(c.File);
        const std::optional<MailHeader> header = ReadMailHeaderNow(Path, *Store);
        ASSERT_TRUE(header) << c.Name;
        EXPECT_EQ(*header, c.Expected) << c.Name;
    }
}

TEST_F(MailHeaderTest, MissingFileYieldsNothing) {
    EXPECT_FALSE(ReadMailHeaderNow(Dir.filePath(QStringLiteral("none.sys")), *Store));
}

TEST_F(MailHeaderTest, EmptyPasswordLineTakesTheStoredPassword) {
    Keyring.insert(CredentialStore::EntryKey(QStringLiteral("mail.x"), QStringLiteral("ann")),
                   QStringLiteral("secret"));
    WriteFile("mail.x\r\nann\r\n\r\n");
    EXPECT_EQ(ReadMailHeaderNow(Path, *Store)->Password, QStringLiteral("secret"));
    WriteFile("mail.x\r\nbob\r\n\r\n");
    EXPECT_EQ(ReadMailHeaderNow(Path, *Store)->Password, QString());
    WriteFile("mail.x\r\nann\r\nin-file\r\n");
    EXPECT_EQ(ReadMailHeaderNow(Path, *Store)->Password, QStringLiteral("in-file"));
}

TEST_F(MailHeaderTest, WriteKeepsThePasswordOutOfTheFile) {
    const MailHeader header{"mail.x", "ann", "secret", "a@x, b@y", "me@x", "Sudoku Entry"};
    ASSERT_TRUE(WriteMailHeaderNow(Path, header, *Store).Saved());
    EXPECT_EQ(FileBytes(), QByteArray("mail.x\r\nann\r\n\r\na@x, b@y\r\nme@x\r\nSudoku Entry\r\n"));
    EXPECT_EQ(Keyring.value(CredentialStore::EntryKey("mail.x", "ann")), QStringLiteral("secret"));
    EXPECT_EQ(*ReadMailHeaderNow(Path, *Store), header);

    // A file from before, with the password on line 3, moves it to the store on saving.
    WriteFile("mail.x\r\nann\r\nolder\r\n\r\n\r\n\r\n");
    MailHeader read = *ReadMailHeaderNow(Path, *Store);
    EXPECT_EQ(read.Password, QStringLiteral("older"));
    ASSERT_TRUE(WriteMailHeaderNow(Path, read, *Store).Saved());
    EXPECT_EQ(FileBytes(), QByteArray("mail.x\r\nann\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(ReadMailHeaderNow(Path, *Store)->Password, QStringLiteral("older"));

    // An empty password removes the entry.
    read.Password.clear();
    ASSERT_TRUE(WriteMailHeaderNow(Path, read, *Store).Saved());
    EXPECT_TRUE(Keyring.isEmpty());
}

TEST_F(MailHeaderTest, PastedLineBreaksStayOnTheirValuesLine) {
    MailHeader header{"mail.x", "ann", "", "a@b\nc@d", "me@x\r\nRCPT", "Hi"};
    header.Subject += QChar(0) + QStringLiteral("there");
    ASSERT_TRUE(WriteMailHeaderNow(Path, header, *Store).Saved());
    EXPECT_EQ(FileBytes(),
              QByteArray("mail.x\r\nann\r\n\r\na@b c@d\r\nme@x  RCPT\r\nHi there\r\n"));
    const MailHeader read = *ReadMailHeaderNow(Path, *Store);
    EXPECT_EQ(read.Recipients, QStringLiteral("a@b c@d"));
    EXPECT_EQ(read.Subject, QStringLiteral("Hi there"));
}

// The set-up window shows what was read and saves it back: the keyring key
// must not change on the way, or the password reads back empty.
TEST_F(MailHeaderTest, PasswordSurvivesSavesWhenHostOrUserHoldACrOrNul) {
    WriteFile(QByteArray("mail\rx\r\nan\0n\r\npw\r\n\r\n\r\n\r\n", 24));
    const MailHeader read = *ReadMailHeaderNow(Path, *Store);
    EXPECT_EQ(read.MailHost, QStringLiteral("mail x"));
    EXPECT_EQ(read.UserName, QStringLiteral("an n"));
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(WriteMailHeaderNow(Path, read, *Store).Saved());
        EXPECT_EQ(*ReadMailHeaderNow(Path, *Store), read) << "save " << save;
    }
    EXPECT_EQ(Keyring.size(), 1);

    // A break typed into the window's field is saved as the file will hold it.
    ASSERT_TRUE(WriteMailHeaderNow(Path, {"h\rx", "u\n", "pw2", "", "", ""}, *Store).Saved());
    EXPECT_EQ(ReadMailHeaderNow(Path, *Store)->Password, QStringLiteral("pw2"));
}

TEST_F(MailHeaderTest, WriteFailureNamesTheReasonAndStillStoresThePassword) {
    const QString path = Dir.filePath(QStringLiteral("missing/s1.sys"));
    const MailHeaderSaveResult saved =
        WriteMailHeaderNow(path, {"h", "u", "pw", "", "", ""}, *Store);
    EXPECT_EQ(saved.File.Kind, SaveKind::WriteFailed);
    EXPECT_FALSE(saved.File.Reason.isEmpty());
    EXPECT_EQ(saved.Password.Kind, SaveKind::Saved);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Keyring.value(CredentialStore::EntryKey("h", "u")), QStringLiteral("pw"));
}

TEST(CredentialStoreTest, KeysKeepHostAndUserApart) {
    EXPECT_NE(CredentialStore::EntryKey("b@c", "a"), CredentialStore::EntryKey("c", "a@b"));
    EXPECT_EQ(CredentialStore::EntryKey("mail.x", "ann"), QStringLiteral("ann@mail.x"));
}

TEST(CredentialStoreTest, UnreachableKeyringKeepsThePasswordInMemoryAndSaysWhy) {
    QHash<QString, QString> unused;
    std::unique_ptr<CredentialStore> store = MemoryStore(&unused, true);
    const SaveResult first = SetPasswordNow(*store, "h", "u", "pw1");
    EXPECT_EQ(first.Kind, SaveKind::PasswordNotKept);
    EXPECT_TRUE(first.Reason.contains(QStringLiteral("No keyring here")))
        << first.Reason.toStdString();
    EXPECT_EQ(PasswordNow(*store, "h", "u"), QStringLiteral("pw1"));
    EXPECT_EQ(SetPasswordNow(*store, "h", "v", "pw2").Kind, SaveKind::PasswordNotKept);
    EXPECT_EQ(PasswordNow(*store, "h", "v"), QStringLiteral("pw2"));

    // Removing forgets the password held in memory; the keyring's entry may remain.
    const SaveResult removed = SetPasswordNow(*store, "h", "u", QString());
    EXPECT_EQ(removed.Kind, SaveKind::KeyringUnavailable);
    EXPECT_EQ(PasswordNow(*store, "h", "u"), QString());
}

// Both parts come back when both fail: the window tells of each.
TEST_F(MailHeaderTest, WriteFailureAndRefusedPasswordAreBothTold) {
    QHash<QString, QString> unused;
    std::unique_ptr<CredentialStore> store = MemoryStore(&unused, true);
    const MailHeaderSaveResult saved = WriteMailHeaderNow(
        Dir.filePath(QStringLiteral("missing/s1.sys")), {"h", "u", "pw", "", "", ""}, *store);
    EXPECT_EQ(saved.File.Kind, SaveKind::WriteFailed);
    EXPECT_EQ(saved.Password.Kind, SaveKind::PasswordNotKept);
    EXPECT_FALSE(saved.Saved());
}

} // namespace
