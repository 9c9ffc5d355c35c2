// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditForm.h"
#include "MailHeader.h"
#include "MailTestSupport.h"
#include "MailText.h"
#include "ModalAnswerer.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the mail setup window through showing, editing, saving and leaving, with three files in a
// temporary folder and a keyring held in memory. Showing the window loads the files and the
// password, Save writes them back, and Return asks first when edits are unsaved. Since loading
// happens at the showing, a test changes files before it opens the window and hides the window
// before it opens it again. The boxes shown are recorded and answered by a helper, so tests read
// their texts afterwards. A second fixture swaps in a keyring whose answers the test releases by
// hand, to check what happens between question and answer.
class SetupFormTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the window already exists here but has loaded nothing
    // yet; the files need to be in place before the first Open.
    void SetUp() override {
        // One field to a line: host, user, password, to, from, subject. The third is empty, which
        // makes the window ask the keyring for the password.
        WriteFile(S1, "mail.x\r\nann\r\n\r\nto@y.org\r\nme@x.org\r\nSudoku Entry\r\n");
        WriteFile(S2, "Dear Sir,\r\n\r\nPlease find my solution:\r\n\r\n");
        WriteFile(S3, "\r\nBest Regards,\r\n\r\n");
        Keyring.insert(CredentialStore::EntryKey("mail.x", "ann"), "secret");
    }

    // Opened without text mode, so the bytes land exactly as given and line ends can be compared.
    // A failed ASSERT leaves this helper but does not stop the test that called it.
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker keeps a file that cannot be opened apart from an empty one: comparing with ""
    // therefore also proves that the file exists.
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Showing a window that is already visible does nothing, so a test that wants the files read
    // again has to hide it first.
    void Open() {
        Setup.show();
        ASSERT_TRUE(Setup.isVisible());
    }
    // Shown and active, so that keys reach it.
    void OpenActive() {
        Open();
        Setup.activateWindow();
        QApplication::setActiveWindow(&Setup);
        // Waits in the event loop until the activation has arrived; shortcuts are matched against
        // the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Setup));
    }
    // The six header fields in the order of their lines in the file, so one comparison covers the
    // whole header. Six empty fields give five bars.
    QString Fields() const {
        return QStringList{Setup.MailHost->text(), Setup.UName->text(),    Setup.UPass->text(),
                           Setup.ToName->text(),   Setup.FromName->text(), Setup.Subject->text()}
            .join('|');
    }

    // The order of these members matters: the paths need the folder, the store works on the hash
    // it is given a pointer to, and the window refers to the store. Destruction runs backwards, so
    // the window goes before what it uses.
    QTemporaryDir Dir;
    QString S1 = Dir.filePath("s1.sys"), S2 = Dir.filePath("s2.sys"), S3 = Dir.filePath("s3.sys");
    QHash<QString, QString> Keyring;
    std::unique_ptr<CredentialStore> Store = MemoryStore(&Keyring);
    TSetup Setup{{S1, S2, S3}, *Store};
    // The boxes the window showed; questions are answered with OK unless the
    // test says otherwise.
    ModalAnswerer Modals;
    // These three sort the recorded boxes by icon. The record grows until Modals.Boxes is cleared,
    // so counts cover everything since then.
    QStringList Questions() const { return Modals.TextsOf(QMessageBox::Question); }
    QStringList Errors() const { return Modals.TextsOf(QMessageBox::Critical); }
    QStringList Notices() const { return Modals.TextsOf(QMessageBox::Warning); }
};

TEST_F(SetupFormTest, ShowLoadsTheThreeFilesAndReturnAsksNothing) {
    Open();
    EXPECT_EQ(Fields(), "mail.x|ann|secret|to@y.org|me@x.org|Sudoku Entry");
    EXPECT_EQ(Setup.Memo1->toPlainText(), "Dear Sir,\n\nPlease find my solution:\n\n");
    EXPECT_EQ(Setup.Memo2->toPlainText(), "\nBest Regards,\n\n");
    // Filling the fields from the files changes their text too, but must not count as an edit, or
    // Return would ask after every showing.
    EXPECT_FALSE(Setup.IsUnsaved());
    Setup.Return1Click();
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_FALSE(Setup.isVisible());
}

TEST_F(SetupFormTest, AnyEditMakesReturnAsk) {
    Open();
    // One edit for each field, then the two commands that clear the header and the texts, which
    // have to set the mark just as typing does.
    const QList<std::function<void()>> edits = {
        [&] { Setup.MailHost->setText("other"); },
        [&] { Setup.UName->setText("bob"); },
        [&] { Setup.UPass->setText("pw"); },
        [&] { Setup.ToName->setText("c@z.org"); },
        [&] { Setup.FromName->setText("f@z.org"); },
        [&] { Setup.Subject->setText("S"); },
        [&] { Setup.Memo1->appendPlainText("x"); },
        [&] { Setup.Memo2->appendPlainText("y"); },
        [&] { Setup.NewHeaderClick(); },
        [&] { Setup.NewText1Click(); },
    };
    for (qsizetype i = 0; i < edits.size(); ++i) {
        // Without hiding, the showing below would be no new one when the window is still open, and
        // the previous edit would stay.
        Setup.hide();
        Open(); // reloads, clearing the mark
        edits[i]();
        EXPECT_TRUE(Setup.IsUnsaved()) << "edit " << i;
        // Drops the question from the previous round's OK, so that exactly one is expected after
        // the Return below.
        Modals.Boxes.clear();
        Modals.BoxAnswer = QMessageBox::Cancel;
        Setup.Return1Click();
        EXPECT_EQ(Questions(), QStringList{"Edits not saved. Press OK to abandon changes."});
        EXPECT_TRUE(Setup.isVisible()) << "Cancel keeps the window open, edit " << i;
        Modals.BoxAnswer = QMessageBox::Ok;
        Setup.Return1Click();
        EXPECT_FALSE(Setup.isVisible()) << "edit " << i;
    }
    // Nothing was saved: the next showing has the files' values again.
    Open();
    // The last round ended with the texts cleared and OK pressed, yet the header comes back from
    // the file, password included.
    EXPECT_EQ(Fields(), "mail.x|ann|secret|to@y.org|me@x.org|Sudoku Entry");
}

// Saving turns the line breaks of the texts into CR LF but adds none at the end: "Hello\nthere"
// stays without a final break, while "Bye\n" is stored with one.
TEST_F(SetupFormTest, SaveWritesAllThreeFilesAndThePasswordToTheStore) {
    Open();
    Setup.UPass->setText("new secret");
    Setup.Subject->setText("Solved");
    Setup.Memo1->setPlainText("Hello\nthere"); // no final line break
    Setup.Memo2->setPlainText("Bye\n");
    Setup.Save1Click();
    EXPECT_FALSE(Setup.IsUnsaved());
    // The third line stays empty although a password was entered: it goes to the keyring, not into
    // this file.
    EXPECT_EQ(FileBytes(S1), "mail.x\r\nann\r\n\r\nto@y.org\r\nme@x.org\r\nSolved\r\n");
    EXPECT_EQ(FileBytes(S2), "Hello\r\nthere");
    EXPECT_EQ(FileBytes(S3), "Bye\r\n");
    EXPECT_EQ(Keyring.value(CredentialStore::EntryKey("mail.x", "ann")), "new secret");
    Setup.Return1Click();
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_TRUE(Notices().isEmpty());

    Open();
    EXPECT_EQ(Setup.UPass->text(), "new secret");
    EXPECT_EQ(Setup.Memo1->toPlainText(), "Hello\nthere");
}

// Each of the three line ends counts as one break when loaded. Saving writes CR LF for all of
// them, so an unedited text can still change its bytes on disk.
TEST_F(SetupFormTest, LoneCrAndLfInTextsBecomeLineBreaks) {
    WriteFile(S2, "one\rtwo\nthree\r\nfour");
    Open();
    EXPECT_EQ(Setup.Memo1->toPlainText(), "one\ntwo\nthree\nfour");
    Setup.Save1Click();
    EXPECT_EQ(FileBytes(S2), "one\r\ntwo\r\nthree\r\nfour");
}

// The message ends a template's text at a NUL; the window shows no more.
TEST_F(SetupFormTest, TextsShowWhatTheMessageIsMadeOf) {
    // The length is given because a plain string literal would end at the NUL. It counts 6 bytes
    // for the first line, 3 for "Sir", 1 for the NUL and 8 for the rest, 18 in all.
    WriteFile(S2, QByteArray("Dear\r\nSir\0hidden\r\n", 18));
    Open();
    EXPECT_EQ(Setup.Memo1->toPlainText(), "Dear\nSir");
    // Ties the window to the function that reads the templates, so the two cannot drift apart in
    // where they end a text or split its lines.
    EXPECT_EQ(Setup.Memo1->toPlainText().toLocal8Bit().split('\n'), ReadTemplateLines(S2));
}

// Unlike Return, closing drops the edit without a question, and the next showing reads the old
// subject from the file.
TEST_F(SetupFormTest, ClosingThroughTheTitleBarAsksNothing) {
    Open();
    Setup.Subject->setText("changed");
    Setup.close();
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_FALSE(Setup.isVisible());
    Open();
    EXPECT_EQ(Setup.Subject->text(), "Sudoku Entry");
}

// A missing header file ends the load quietly, before the texts: they are missing as well, yet no
// error is shown. Compare the next test, where the header exists and a missing text is an error.
TEST_F(SetupFormTest, MissingHeaderFileChangesNothingAndSaveCreatesTheFiles) {
    for (const QString& path : {S1, S2, S3})
        QFile::remove(path);
    Setup.Subject->setText("kept");
    Open();
    EXPECT_EQ(Setup.Subject->text(), "kept");
    EXPECT_TRUE(Errors().isEmpty());
    Setup.Save1Click();
    // Empty fields keep their lines, so the subject is still the sixth: five empty lines come
    // before it.
    EXPECT_EQ(FileBytes(S1), "\r\n\r\n\r\n\r\n\r\nkept\r\n");
    EXPECT_EQ(FileBytes(S2), "");
    EXPECT_EQ(FileBytes(S3), "");
    EXPECT_FALSE(Setup.IsUnsaved());
}

// Loading stops at the first text that fails. The field for that text is emptied, the one after it
// keeps what it held, and the window counts as unsaved.
TEST_F(SetupFormTest, UnreadableTextIsReportedAndLeavesTheWindowUnsaved) {
    QFile::remove(S2);
    Setup.Memo2->setPlainText("before");
    Open();
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith("Cannot open file " + S2 + "\n"))
        << Errors()[0].toStdString();
    EXPECT_EQ(Setup.Memo1->toPlainText(), "");
    EXPECT_EQ(Setup.Memo2->toPlainText(), "before");
    EXPECT_TRUE(Setup.IsUnsaved());
}

TEST_F(SetupFormTest, FailedSaveIsReportedAndKeepsTheEdits) {
    // The folder does not exist, so creating the file in it fails.
    const QString blocked = Dir.filePath("no-such-folder/s2.sys");
    // A window of its own, and not shown, so its fields hold just what the test sets and nothing
    // is loaded over them.
    TSetup setup({S1, blocked, S3}, *Store);
    setup.Memo1->setPlainText("text");
    setup.Memo2->setPlainText("after");
    setup.Save1Click();
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith("Cannot create file " + blocked + "\n"))
        << Errors()[0].toStdString();
    EXPECT_TRUE(setup.IsUnsaved());
    // Save writes the first text, then the second, then the header, and ends at the first failure.
    // With the first text blocked, the second file keeps its old bytes.
    EXPECT_EQ(FileBytes(S3), "\r\nBest Regards,\r\n\r\n") << "later steps are skipped";

    // A header file that cannot be written is reported after the texts are saved.
    Modals.Boxes.clear();
    const QString blockedHeader = Dir.filePath("no-such-folder/s1.sys");
    TSetup headerSetup({blockedHeader, S2, S3}, *Store);
    headerSetup.Memo2->setPlainText("after");
    headerSetup.Save1Click();
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith("Cannot create file " + blockedHeader))
        << Errors()[0].toStdString();
    EXPECT_EQ(FileBytes(S3), "after");
    EXPECT_TRUE(headerSetup.IsUnsaved());
}

// One showing and two saves all meet the failing keyring, but together they give one notice. The
// password does not fall back into the header file, and it is still there when the window is shown
// again.
TEST_F(SetupFormTest, UnreachableKeyringIsToldOnceAndThePasswordKept) {
    QHash<QString, QString> unused;
    std::unique_ptr<CredentialStore> failing = MemoryStore(&unused, true);
    TSetup setup({S1, S2, S3}, *failing);
    setup.show();
    setup.UPass->setText("pw");
    setup.Save1Click();
    setup.Save1Click();
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices()[0].contains("No keyring here"));
    EXPECT_EQ(FileBytes(S1), "mail.x\r\nann\r\n\r\nto@y.org\r\nme@x.org\r\nSudoku Entry\r\n");
    setup.hide();
    setup.show();
    EXPECT_EQ(setup.UPass->text(), "pw");
    EXPECT_TRUE(Errors().isEmpty());
}

// A keyring that answers only when the test says so, as one waiting for its
// unlock prompt does. Each call is kept as the key (with the secret for a
// write) and the answer to give; an answer whose asker is gone is dropped.
class PendingKeyring : public SecretBackend {
public:
    // Returns without calling done, so the asker goes on as if the keyring were still waiting.
    void ReadLater(const QString& key, QObject* context, Answer done) override {
        Reads.append({key, Guarded(context, std::move(done))});
    }
    void WriteLater(const QString& key, const QString& secret, QObject* context,
                    Answer done) override {
        Writes.append({key + "=" + secret, Guarded(context, std::move(done))});
    }
    // Removals share the list with writes, so its size counts every change asked of the keyring
    // and its order is the order of the calls.
    void RemoveLater(const QString& key, QObject* context, Answer done) override {
        Writes.append({key + " removed", Guarded(context, std::move(done))});
    }
    struct Call {
        QString What;
        Answer Give;
    };
    QList<Call> Reads, Writes;

private:
    // The QPointer turns null when the asker is destroyed, so an answer given after that does
    // nothing instead of calling into a dead object.
    static Answer Guarded(QObject* context, Answer done) {
        return [asker = QPointer<QObject>(context), done](const SecretResult& result) {
            if (asker)
                done(result);
        };
    }
};

class PendingSetupTest : public SetupFormTest {
protected:
    // The store below owns the backend; this pointer is kept to look at the calls and release
    // their answers. It hides the base fixture's hash of the same name, and must be declared
    // before the store that takes it over.
    PendingKeyring* Keyring = new PendingKeyring;
    CredentialStore PendingStore{std::unique_ptr<SecretBackend>(Keyring)};
    TSetup Pending{{S1, S2, S3}, PendingStore};
    const QString Key = CredentialStore::EntryKey("mail.x", "ann");

    // Clearing first makes Reads[0] the call of this showing. The window must be hidden
    // beforehand, or show() would start no read and the size check would fail.
    void OpenPending() {
        Keyring->Reads.clear();
        Pending.show();
        ASSERT_EQ(Keyring->Reads.size(), 1);
        ASSERT_EQ(Keyring->Reads[0].What, Key);
    }
    static SecretResult Found(const QString& password) { return {SecretResult::Ok, password, {}}; }
};

TEST_F(PendingSetupTest, WindowTakesInputWhileTheKeyringIsRead) {
    OpenPending();
    EXPECT_EQ(Pending.Subject->text(), "Sudoku Entry") << "the file's values show at once";
    EXPECT_EQ(Pending.Memo1->toPlainText(), "Dear Sir,\n\nPlease find my solution:\n\n");
    EXPECT_EQ(Pending.UPass->text(), "");
    // The password field is locked while the answer is outstanding; the other fields take input,
    // as the typing below shows.
    EXPECT_TRUE(Pending.UPass->isReadOnly());
    EXPECT_EQ(Pending.UPass->placeholderText(), "Reading the keyring...");
    EXPECT_FALSE(Pending.IsUnsaved());

    QTest::keyClicks(Pending.Subject, "!");
    EXPECT_EQ(Pending.Subject->text(), "Sudoku Entry!");
    // Give runs the window's callback before it returns, so the checks can follow directly without
    // waiting for events.
    Keyring->Reads[0].Give(Found("secret"));
    EXPECT_EQ(Pending.UPass->text(), "secret");
    EXPECT_FALSE(Pending.UPass->isReadOnly());
    EXPECT_EQ(Pending.UPass->placeholderText(), "");
    EXPECT_TRUE(Pending.IsUnsaved()) << "the typed edit stays marked";

    // An answer alone is no edit of the user's.
    Pending.hide();
    OpenPending();
    Keyring->Reads[0].Give(Found("secret"));
    EXPECT_FALSE(Pending.IsUnsaved());
}

TEST_F(PendingSetupTest, LateAnswerAfterCloseOrAnotherHostOrUserDoesNothing) {
    struct Way {
        const char* Name;
        std::function<void()> Leave;
    };
    const Way ways[] = {
        {"closed", [&] { Pending.Return1Click(); }},
        {"host changed", [&] { Pending.MailHost->setText("mail.y"); }},
        {"user changed", [&] { Pending.UName->setText("bob"); }},
        {"header cleared", [&] { Pending.NewHeaderClick(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        // Of the four ways to leave, just the first closes the window; after the others it is
        // still open and has to be hidden for a new showing to load.
        if (Pending.isVisible())
            Pending.hide();
        OpenPending();
        // A copy, so the answer can still be given whatever leaving does to the list.
        const PendingKeyring::Call read = Keyring->Reads[0];
        way.Leave();
        EXPECT_FALSE(Pending.UPass->isReadOnly());
        EXPECT_EQ(Pending.UPass->placeholderText(), "");
        Pending.UPass->setText("typed");
        // Carries out deletions put off with deleteLater now, as the event loop would have done
        // before a real late answer arrived.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        read.Give(Found("secret"));
        // The old answer belongs to another showing, host or user, so it must not overwrite what
        // was typed since.
        EXPECT_EQ(Pending.UPass->text(), "typed");
    }
    EXPECT_TRUE(Modals.Boxes.isEmpty());
}

TEST_F(PendingSetupTest, SaveBeforeTheAnswerLeavesTheKeyringEntryAlone) {
    OpenPending();
    Pending.Subject->setText("Solved");
    Pending.Save1Click();
    EXPECT_EQ(FileBytes(S1), "mail.x\r\nann\r\n\r\nto@y.org\r\nme@x.org\r\nSolved\r\n");
    // The field is empty here because the answer is outstanding, not because the user cleared it.
    // Treating it as cleared would remove the stored password.
    EXPECT_TRUE(Keyring->Writes.isEmpty()) << "neither written nor removed";
    EXPECT_FALSE(Pending.IsUnsaved());
    // Saving does not cancel the read: host and user are the same, so the answer still fills the
    // field, and without marking an edit.
    Keyring->Reads[0].Give(Found("secret"));
    EXPECT_EQ(Pending.UPass->text(), "secret");
    EXPECT_FALSE(Pending.IsUnsaved());

    // Once the field holds the keyring's answer, saving stores what it holds.
    Pending.Save1Click();
    ASSERT_EQ(Keyring->Writes.size(), 1);
    EXPECT_EQ(Keyring->Writes[0].What, Key + "=secret");
    // Now an empty field is the user's choice, and saving removes the entry.
    Pending.UPass->clear();
    Pending.Save1Click();
    ASSERT_EQ(Keyring->Writes.size(), 2);
    EXPECT_EQ(Keyring->Writes[1].What, Key + " removed");
}

// The save returns before the keyring has answered; the password is at hand
// for a send at once, and a refusal is told once, when it comes.
TEST_F(PendingSetupTest, SavedPasswordIsHeldAtOnceAndARefusalToldOnceWhenItComes) {
    OpenPending();
    Keyring->Reads[0].Give(Found("secret"));
    Pending.UPass->setText("new");
    Pending.Save1Click();
    Pending.Save1Click();
    // Both writes are still unanswered, yet the window already counts as saved.
    ASSERT_EQ(Keyring->Writes.size(), 2);
    EXPECT_FALSE(Pending.IsUnsaved());
    QObject asker;
    // Optional, so that a callback that has not run differs from one that brought an empty
    // password.
    std::optional<QString> held;
    PendingStore.ReadPassword("mail.x", "ann", &asker,
                              [&](const QString& password) { held = password; });
    EXPECT_EQ(held, "new") << "answered from memory, inside the call";
    EXPECT_TRUE(Notices().isEmpty());

    // Both writes are refused with the same reason, which must give one notice rather than two.
    for (const PendingKeyring::Call& write : Keyring->Writes)
        write.Give({SecretResult::Failed, {}, "Locked"});
    ASSERT_EQ(Notices().size(), 1);
    EXPECT_TRUE(Notices()[0].contains("Locked")) << Notices()[0].toStdString();
    EXPECT_TRUE(Errors().isEmpty());
}

// Line 3 of a file from before is the password; only an empty one asks.
TEST_F(PendingSetupTest, PasswordInTheFileAsksNoKeyring) {
    // Also a short file: it ends after the password, with no lines for to, from and subject.
    WriteFile(S1, "mail.x\r\nann\r\nin-file\r\n");
    Pending.show();
    EXPECT_TRUE(Keyring->Reads.isEmpty());
    EXPECT_EQ(Pending.UPass->text(), "in-file");
    EXPECT_FALSE(Pending.UPass->isReadOnly());
}

TEST_F(SetupFormTest, PasswordShowsAsterisksOnly) {
    Open();
    EXPECT_EQ(Setup.UPass->echoMode(), QLineEdit::Password);
    // One asterisk for each of the six characters of "secret".
    EXPECT_EQ(Setup.UPass->displayText(), "******");
}

TEST_F(SetupFormTest, HelpAndAboutAreHandedOn) {
    int help = 0, about = 0;
    QObject::connect(&Setup, &TSetup::HelpRequested, [&] { ++help; });
    QObject::connect(&Setup, &TSetup::AboutRequested, [&] { ++about; });
    Setup.ToolButton6Click();
    Setup.About1Click();
    EXPECT_EQ(help, 1);
    EXPECT_EQ(about, 1);
}

} // namespace

namespace {

// The function keys reach their commands through the window's own shortcuts.
TEST_F(SetupFormTest, FunctionKeysRunTheCommands) {
    // The keys below are sent to the subject field but handled by the window's shortcuts, which
    // need the window to be active.
    OpenActive();
    Setup.Subject->setFocus();

    QTest::keyClick(Setup.Subject, Qt::Key_F11); // clear the header
    // Five bars with nothing between them: the password is cleared along with the rest of the
    // header.
    EXPECT_EQ(Fields(), "|||||");
    QTest::keyClick(Setup.Subject, Qt::Key_F12); // clear the texts
    EXPECT_EQ(Setup.Memo1->toPlainText(), "");
    Setup.Subject->setText("by key");
    QTest::keyClick(Setup.Subject, Qt::Key_F3); // save
    EXPECT_FALSE(Setup.IsUnsaved());
    EXPECT_EQ(FileBytes(S1), "\r\n\r\n\r\n\r\n\r\nby key\r\n");

    int help = 0, about = 0;
    QObject::connect(&Setup, &TSetup::HelpRequested, [&] { ++help; });
    QObject::connect(&Setup, &TSetup::AboutRequested, [&] { ++about; });
    QTest::keyClick(Setup.Subject, Qt::Key_F9);
    QTest::keyClick(Setup.Subject, Qt::Key_F10);
    EXPECT_EQ(help, 1);
    EXPECT_EQ(about, 1);

    Setup.Subject->setText("unsaved");
    Modals.BoxAnswer = QMessageBox::Cancel;
    QTest::keyClick(Setup.Subject, Qt::Key_Escape); // leaves as Return does
    EXPECT_EQ(Questions().size(), 1);
    EXPECT_TRUE(Setup.isVisible());
    // A closed box leaves no active window on the offscreen platform, where no
    // window manager gives the activation back.
    Setup.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Setup));
    Modals.BoxAnswer = QMessageBox::Ok;
    QTest::keyClick(Setup.Subject, Qt::Key_F4); // return
    // The boxes are not cleared in between, so this counts the question from Escape and the one
    // from F4.
    EXPECT_EQ(Questions().size(), 2);
    EXPECT_FALSE(Setup.isVisible());
}

// A keyboard user reaches every field with Tab in reading order, the two
// message texts included (Tab leaves them rather than typing a tab), and
// Shift+Tab walks back.
TEST_F(SetupFormTest, TabWalksTheFieldsInReadingOrder) {
    OpenActive();
    const QList<QWidget*> order = {Setup.MailHost, Setup.UName,   Setup.UPass, Setup.ToName,
                                   Setup.FromName, Setup.Subject, Setup.Memo1, Setup.Memo2};
    Setup.MailHost->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Each Tab goes to whatever has the focus now, so the walk follows the window's real
        // order; one wrong stop makes the later ones fail too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Tab number " << i;
    }
    // The focus is on the last field, so the way back starts at the one before it. The index is
    // signed, which lets the loop end below 0.
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab back to field " << i;
    }
    // Proves that the Tabs moved the focus without adding a tab character to the text.
    EXPECT_EQ(Setup.Memo1->toPlainText(), "Dear Sir,\n\nPlease find my solution:\n\n");
}

// A screen reader names each field by its label, as a sighted user reads it.
TEST_F(SetupFormTest, EveryFieldIsNamedByItsLabel) {
    Open();
    const std::pair<QWidget*, QString> fields[] = {
        {Setup.MailHost, "Mail Host"},
        {Setup.UName, "User Name"},
        {Setup.UPass, "Password"},
        {Setup.ToName, "To"},
        {Setup.FromName, "From"},
        {Setup.Subject, "Subject"},
        {Setup.Memo1, "Text of message before the solution"},
        {Setup.Memo2, "Text of message after the solution"},
    };
    for (const auto& [field, name] : fields) {
        // Asks for the name through the interface that assistive tools use, so a label that is
        // merely drawn beside its field would not pass.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr) << name.toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
    }
}

// Values far over 260 bytes, saved and shown again, come back whole: 15
// recipients, and a subject whose 300 bytes hold characters of two bytes.
TEST_F(SetupFormTest, LongValuesSaveAndReadBackWhole) {
    Open();
    QStringList recipients;
    for (int i = 1; i <= 15; ++i)
        recipients.append(QStringLiteral("user%1@example.test").arg(i));
    const QString to = recipients.join(QStringLiteral(", "));
    const QString subject = QString(150, QChar(0xfc)); // "ü", two bytes in UTF-8
    // The nine shorter addresses have 18 characters, the six longer ones 19, and 14 separators add
    // 28: 162 + 114 + 28 = 304.
    ASSERT_GT(to.size(), 260);
    Setup.ToName->setText(to);
    Setup.Subject->setText(subject);
    Setup.Save1Click();
    Setup.hide();
    // Emptied while hidden, so the values checked below can only have come from the saved file.
    Setup.ToName->clear();
    Setup.Subject->clear();
    Open();
    EXPECT_EQ(Setup.ToName->text(), to);
    EXPECT_EQ(Setup.Subject->text(), subject);
    EXPECT_EQ(Setup.Subject->text().toUtf8().size(), 300);
}

} // namespace
