// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailExport.h"

#include "MailText.h"
#include "PuzzleFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the text file that ExportMailText writes from the two templates and a grid: its exact
// bytes, and what happens to the chosen file when something fails. A failed write comes back in
// the result, while a missing template is thrown as TemplateFileError. Each test starts with fresh
// template files in its own folder and changes only those it is about.
Digits Grid() {
    Digits grid;
    grid[0] = 7;
    grid[80] = 3;
    return grid;
}

// Cells run row by row, so index 0 is the first and index 80 = 8 * 9 + 8 the last. Each digit is
// followed by a space, also at the line's end: 18 + 2 bytes a line, 180 in all.
const QByteArray GridBytes = "7 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 0 \r\n"
                             "0 0 0 0 0 0 0 0 3 \r\n";

class MailExport : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    // Uses Dir, so it must stay declared after it: members are initialised in the order of their
    // declaration.
    TemplatePaths Paths = PrepareTemplateFiles(Dir.path() + "/");
    QString Chosen = Dir.filePath("message.txt");
};

} // namespace

TEST_F(MailExport, DefaultTemplatesGiveSixteenCrLfLines) {
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    EXPECT_EQ(ReadAll(Chosen), "Dear Sir,\r\n\r\nPlease find my solution:\r\n\r\n" + GridBytes +
                                   "\r\nBest Regards,\r\n\r\n");
    // Four lines before the grid, nine of the grid and three after it.
    EXPECT_EQ(ReadAll(Chosen).count("\r\n"), 16);
}

TEST_F(MailExport, EmptyTemplatesGiveWhatSaveScreenWrites) {
    // An empty template must add no line at all, not even an empty one.
    Write(Paths.TextBeforePath, "");
    Write(Paths.TextAfterPath, "");
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    EXPECT_EQ(ReadAll(Chosen), FormatPuzzleText(Grid()));
    EXPECT_EQ(ReadAll(Chosen), GridBytes);
}

TEST_F(MailExport, HeaderValuesNeverReachTheFile) {
    Write(Paths.MailHeaderPath, "smtp.example.org\r\nalice\r\nsecret\r\nbob@example.org\r\n"
                                "alice@example.org\r\nMy subject\r\n");
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    const QByteArray written = ReadAll(Chosen);
    for (const char* value : {"smtp", "alice", "secret", "bob", "subject"})
        EXPECT_FALSE(written.contains(value)) << value;

    // The export works without the header file and gives the same bytes, so nothing in the text
    // can depend on it.
    QFile::remove(Paths.MailHeaderPath);
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    EXPECT_EQ(ReadAll(Chosen), written);
}

TEST_F(MailExport, TemplateLinesKeepTrailingSpacesAndGetCrLf) {
    // LF and a lone CR each end a line, and a last line without an end gets one. The CR at the
    // start of the second template thus gives an empty line before "Bye".
    Write(Paths.TextBeforePath, "Hi  \nthere\t");
    Write(Paths.TextAfterPath, "\rBye   ");
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    EXPECT_EQ(ReadAll(Chosen), "Hi  \r\nthere\t\r\n" + GridBytes + "\r\nBye   \r\n");
}

TEST_F(MailExport, ReplacesALongerFileEntirelyAndTwiceGivesTheSameFile) {
    Write(Chosen, QByteArray(5000, 'x'));
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    const QByteArray first = ReadAll(Chosen);
    // 41 bytes of opening text, 180 of grid and 19 of closing text. Far fewer than the 5000 there
    // before, so any remainder of the old file would show.
    EXPECT_EQ(first.size(), 41 + 180 + 19);
    ASSERT_EQ(ExportMailText(Chosen, Paths, Grid()).Reason, QString());
    EXPECT_EQ(ReadAll(Chosen), first);
}

TEST_F(MailExport, MissingTemplateLeavesTheChosenFileUntouched) {
    Write(Chosen, "an older message\r\n");
    QFile::remove(Paths.TextBeforePath);
    // The templates have to be read before the chosen file is opened for writing; otherwise the
    // older message would be lost, or the new file below left behind empty.
    EXPECT_THROW(ExportMailText(Chosen, Paths, Grid()), TemplateFileError);
    EXPECT_EQ(ReadAll(Chosen), "an older message\r\n");

    const QString fresh = Dir.filePath("fresh.txt");
    EXPECT_THROW(ExportMailText(fresh, Paths, Grid()), TemplateFileError);
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST_F(MailExport, FileThatCannotBeWrittenIsReportedByName) {
    const QString path = Dir.filePath("no-such-folder/message.txt");
    const SaveResult saved = ExportMailText(path, Paths, Grid());
    EXPECT_EQ(saved.Kind, SaveKind::WriteFailed);
    const QString& error = saved.Reason;
    // Only the beginning is compared; the reason after the line break is left open.
    EXPECT_TRUE(error.startsWith("Cannot write file " + path + ":\n")) << error.toStdString();
}
