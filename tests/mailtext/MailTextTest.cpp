// SPDX-License-Identifier: GPL-3.0-or-later
#include "MailText.h"

#include "DigitsText.h"
#include "MemoryScreen.h"
#include "SolverEngine.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const char* const Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

const QByteArrayList PuzzleLines = {
    "5 3 0 0 7 0 0 0 0 ", "6 0 0 1 9 5 0 0 0 ", "0 9 8 0 0 0 0 6 0 ",
    "8 0 0 0 6 0 0 0 3 ", "4 0 0 8 0 3 0 0 1 ", "7 0 0 0 2 0 0 0 6 ",
    "0 6 0 0 0 0 2 8 0 ", "0 0 0 4 1 9 0 0 5 ", "0 0 0 0 8 0 0 7 9 "};

// A folder of templates for one test.
class MailText : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TemplatePaths Paths = TemplatePathsIn(Dir.path() + "/");

    void Templates(const QByteArray& before, const QByteArray& after) {
        Write(Paths.TextBeforePath, before);
        Write(Paths.TextAfterPath, after);
    }
};

} // namespace

TEST_F(MailText, DefaultTemplatesGiveSixteenLines) {
    PrepareTemplateFiles(Dir.path() + "/");
    QByteArrayList text;
    ComposeMailText(text, Paths, LineDigits(Puzzle));
    const QByteArrayList expected =
        QByteArrayList{"Dear Sir,", "", "Please find my solution:", ""} + PuzzleLines +
        QByteArrayList{"", "Best Regards,", ""};
    EXPECT_EQ(text, expected);
}

TEST_F(MailText, EmptyTemplatesGiveExactlyTheNineGridLines) {
    Templates("", "");
    QByteArrayList text;
    ComposeMailText(text, Paths, LineDigits(Puzzle));
    EXPECT_EQ(text, PuzzleLines);
}

TEST_F(MailText, GridLineIsADigitAndASpacePerCellWithZeroForNoValue) {
    CandidateGrid grid{};
    grid.fill(AllDigits);
    grid[0] = DigitSet{}; // no candidate
    grid[1] = DigitSet{}; // two candidates
    grid[1].Include(3);
    grid[1].Include(8);
    grid[8] = DigitSet{};
    grid[8].Include(9);
    EXPECT_EQ(GridLine(DigitsOf(grid), 0), "0 0 0 0 0 0 0 0 9 ");
    EXPECT_EQ(GridLine(LineDigits(Puzzle), 8), "0 0 0 0 8 0 0 7 9 ");
}

TEST_F(MailText, EachCallStartsAfreshFromTheTemplates) {
    Templates("Hello\n", "Bye");
    QByteArrayList text{"left over"};
    ComposeMailText(text, Paths, LineDigits(Puzzle));
    const QByteArrayList first = text;
    ComposeMailText(text, Paths, LineDigits(Puzzle));
    EXPECT_EQ(text, first);
    EXPECT_EQ(text, QByteArrayList({"Hello"}) + PuzzleLines + QByteArrayList({"Bye"}));
}

TEST_F(MailText, NulInTheTextAfterCutsItThere) {
    Templates("", "Best\r\nRegards\0, and more\r\nlines\r\n"_ba);
    QByteArrayList text;
    ComposeMailText(text, Paths, LineDigits(Puzzle));
    EXPECT_EQ(text, PuzzleLines + QByteArrayList({"Best", "Regards"}));
}

TEST_F(MailText, MissingTextBeforeStopsWithItsPathAndAnEmptyList) {
    Write(Paths.TextAfterPath, "Bye");
    QByteArrayList text{"left over"};
    try {
        ComposeMailText(text, Paths, LineDigits(Puzzle));
        FAIL() << "no error";
    } catch (const TemplateFileError& e) {
        EXPECT_STREQ(e.what(), ("Cannot open file " + Paths.TextBeforePath).toLocal8Bit().data());
        EXPECT_EQ(e.Message(), "Cannot open file " + Paths.TextBeforePath);
    }
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(MailText, MissingTextAfterStopsWithItsPathAfterTheTextBefore) {
    Write(Paths.TextBeforePath, "Hello\r\nthere");
    QByteArrayList text;
    try {
        ComposeMailText(text, Paths, LineDigits(Puzzle));
        FAIL() << "no error";
    } catch (const TemplateFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + Paths.TextAfterPath);
    }
    EXPECT_EQ(text, (QByteArrayList{"Hello", "there"}));
}

namespace {

// A template file, the text the set-up window shows and the message is made
// of, and the file the window's save writes from that text.
struct TemplateTextCase {
    const char* Name;
    QByteArray File;
    QByteArray Text;
    QByteArray Saved;
};

void PrintTo(const TemplateTextCase& c, std::ostream* os) {
    *os << c.Name;
}

class TemplateTextTest : public ::testing::TestWithParam<TemplateTextCase> {
protected:
    QTemporaryDir Dir;
    QString Path = Dir.filePath("s2.sys");
};

TEST_P(TemplateTextTest, WindowShowsWhatIsSentAndSavesItBack) {
    const TemplateTextCase& c = GetParam();
    Write(Path, c.File);
    const QByteArray text = ReadTemplateText(Path);
    EXPECT_EQ(text, c.Text);
    EXPECT_EQ(TemplateLines(text), ReadTemplateLines(Path)) << "the message has the text's lines";
    ASSERT_TRUE(WriteTemplateText(Path, text).Saved());
    EXPECT_EQ(ReadAll(Path), c.Saved);
    EXPECT_EQ(ReadTemplateText(Path), text) << "a save and a read give the text back";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateTextTest,
    ::testing::Values(
        TemplateTextCase{"Default", QByteArray(DefaultTextBefore.data(), DefaultTextBefore.size()),
                         "Dear Sir,\n\nPlease find my solution:\n\n",
                         QByteArray(DefaultTextBefore.data(), DefaultTextBefore.size())},
        TemplateTextCase{"NoFinalLineEnd", "Hello\r\nthere", "Hello\nthere", "Hello\r\nthere"},
        TemplateTextCase{"LoneCrAndLf", "one\rtwo\nthree\r\nfour", "one\ntwo\nthree\nfour",
                         "one\r\ntwo\r\nthree\r\nfour"},
        TemplateTextCase{"NulEndsTheText", "Best\r\nRegards\0, and more\r\n"_ba, "Best\nRegards",
                         "Best\r\nRegards"},
        TemplateTextCase{"CrBeforeNulIsALineEnd", "Best\r\0\nRegards"_ba, "Best\n", "Best\r\n"},
        TemplateTextCase{"Empty", "", "", ""},
        TemplateTextCase{"EightBitPassesUnchanged", "\xE9t\xE9 \x80\r\n", "\xE9t\xE9 \x80\n",
                         "\xE9t\xE9 \x80\r\n"}),
    [](const ::testing::TestParamInfo<TemplateTextCase>& info) {
        return std::string(info.param.Name);
    });

TEST(TemplateTextFile, MissingFileGivesItsPathAndTheSystemsReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s3.sys");
    try {
        ReadTemplateText(path);
        FAIL() << "no error";
    } catch (const TemplateFileError& e) {
        EXPECT_EQ(e.Path, path);
        EXPECT_FALSE(e.Reason.isEmpty());
    }
    EXPECT_EQ(WriteTemplateText(dir.filePath("no-such-folder/s3.sys"), "text").Kind,
              SaveKind::WriteFailed);
}

} // namespace
