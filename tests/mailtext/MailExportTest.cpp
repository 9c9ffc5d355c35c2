#include "MailExport.h"

#include "FileDialogs.h"
#include "FileTestSupport.h"
#include "MailText.h"
#include "ModalDriver.h"
#include "PuzzleCommands.h"
#include "PuzzleFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

CandidateGrid Grid() {
    CandidateGrid grid;
    grid.fill(AllDigits);
    grid[0] = DigitSet{};
    grid[0].Include(7);
    grid[80] = DigitSet{};
    grid[80].Include(3);
    return grid;
}

const QByteArray GridBytes = "7 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 3 \r\n";

void Choose(const QString& path) {
    WhenModalShown<QFileDialog>([path](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
}

class MailExport : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TemplatePaths Paths = PrepareTemplateFiles(Dir.path() + "/");
    QString Chosen = Dir.filePath("message.txt");
};

} // namespace

TEST_F(MailExport, DefaultTemplatesGiveSixteenCrLfLines) {
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    EXPECT_EQ(ReadAll(Chosen), "Dear Sir,\r\n\r\nPlease find my solution:\r\n\r\n" + GridBytes +
                                   "\r\nBest Regards,\r\n\r\n");
    EXPECT_EQ(ReadAll(Chosen).count("\r\n"), 16);
}

TEST_F(MailExport, EmptyTemplatesGiveWhatSaveScreenWrites) {
    Write(Paths.TextBeforePath, "");
    Write(Paths.TextAfterPath, "");
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    EXPECT_EQ(ReadAll(Chosen), FormatPuzzleText(Grid()));
    EXPECT_EQ(ReadAll(Chosen), GridBytes);
}

TEST_F(MailExport, HeaderValuesNeverReachTheFile) {
    Write(Paths.MailHeaderPath, "smtp.example.org\r\nalice\r\nsecret\r\nbob@example.org\r\n"
                                "alice@example.org\r\nMy subject\r\n");
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    const QByteArray written = ReadAll(Chosen);
    for (const char* value : {"smtp", "alice", "secret", "bob", "subject"})
        EXPECT_FALSE(written.contains(value)) << value;

    QFile::remove(Paths.MailHeaderPath);
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    EXPECT_EQ(ReadAll(Chosen), written);
}

TEST_F(MailExport, TemplateLinesKeepTrailingSpacesAndGetCrLf) {
    Write(Paths.TextBeforePath, "Hi  \nthere\t");
    Write(Paths.TextAfterPath, "\rBye   ");
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    EXPECT_EQ(ReadAll(Chosen), "Hi  \r\nthere\t\r\n" + GridBytes + "\r\nBye   \r\n");
}

TEST_F(MailExport, ReplacesALongerFileEntirelyAndTwiceGivesTheSameFile) {
    Write(Chosen, QByteArray(5000, 'x'));
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    const QByteArray first = ReadAll(Chosen);
    EXPECT_EQ(first.size(), 41 + 180 + 19);
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()), QString());
    EXPECT_EQ(ReadAll(Chosen), first);
}

TEST_F(MailExport, MissingTemplateLeavesTheChosenFileUntouched) {
    Write(Chosen, "an older message\r\n");
    QFile::remove(Paths.TextBeforePath);
    EXPECT_THROW(ExportMailText(Chosen, Paths, Grid()), TemplateFileError);
    EXPECT_EQ(ReadAll(Chosen), "an older message\r\n");

    const QString fresh = Dir.filePath("fresh.txt");
    EXPECT_THROW(ExportMailText(fresh, Paths, Grid()), TemplateFileError);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(MailExport, FileThatCannotBeWrittenIsReportedByName) {
    const QString path = Dir.filePath("no-such-folder/message.txt");
    const QString error = ExportMailText(path, Paths, Grid());
    EXPECT_TRUE(error.startsWith("Cannot write file " + path + ":\n")) << error.toStdString();
}

TEST_F(MailExport, CancelledDialogWritesNothing) {
    QWidget window;
    FileDialogs dialogs(&window);
    const QStringList before = QDir(Dir.path()).entryList(QDir::Files);
    WhenModalShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(SaveeMailText(&window, dialogs, Paths, Grid()));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), before);
}

TEST_F(MailExport, SharesTheSaveDialogAndItsLastNameWithSaveScreen) {
    QWidget window;
    FileDialogs dialogs(&window);
    Choose(Dir.filePath("grid"));
    ASSERT_TRUE(SavePuzzle(&window, dialogs, Grid()));

    QStringList offered;
    WhenModalShown<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->selectedFiles();
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
    ASSERT_TRUE(SaveeMailText(&window, dialogs, Paths, Grid()));
    EXPECT_EQ(offered, QStringList{Dir.filePath("grid.txt")});
    EXPECT_EQ(ReadAll(Dir.filePath("grid.txt")).count("\r\n"), 16);
}

TEST_F(MailExport, FailedWriteShowsAnErrorBox) {
    QWidget window;
    FileDialogs dialogs(&window);
    const QString path = Dir.filePath("no-such-folder/message.txt");
    QString shown;
    Choose(path);
    WhenModalShown<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    EXPECT_FALSE(SaveeMailText(&window, dialogs, Paths, Grid()));
    EXPECT_TRUE(shown.startsWith("Cannot write file " + path + ":\n")) << shown.toStdString();
}

TEST_F(MailExport, MissingTemplateEscapesWithoutTouchingTheChosenFile) {
    QWidget window;
    FileDialogs dialogs(&window);
    Write(Chosen, "kept");
    QFile::remove(Paths.TextAfterPath);
    Choose(Chosen);
    EXPECT_THROW(SaveeMailText(&window, dialogs, Paths, Grid()), TemplateFileError);
    EXPECT_EQ(ReadAll(Chosen), "kept");
}
