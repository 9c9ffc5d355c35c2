// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateFiles.h"

#include "MailHeader.h"
#include "MailText.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Fixture(const char* name) {
    return ReadAll(QStringLiteral(MAILTEXT_DATA_DIR "/") + name);
}

} // namespace

TEST(TemplateFiles, DefaultsAreTheThreeFilesByteForByte) {
    EXPECT_EQ(DefaultMailHeader.size(), 24);
    EXPECT_EQ(DefaultTextBefore.size(), 41);
    EXPECT_EQ(DefaultTextAfter.size(), 19);
    EXPECT_EQ(DefaultMailHeader, Fixture("s1.sys"));
    EXPECT_EQ(DefaultTextBefore, Fixture("s2.sys"));
    EXPECT_EQ(DefaultTextAfter, Fixture("s3.sys"));
}

TEST(TemplateFiles, PathsAreTheFolderFollowedByTheNames) {
    const TemplatePaths paths = TemplatePathsIn("/opt/gridmere/");
    EXPECT_EQ(paths.MailHeaderPath, "/opt/gridmere/s1.sys");
    EXPECT_EQ(paths.TextBeforePath, "/opt/gridmere/s2.sys");
    EXPECT_EQ(paths.TextAfterPath, "/opt/gridmere/s3.sys");
}

TEST(TemplateFiles, ExecutableFolderIsTheProgramsOwnNotTheWorkingDirectory) {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString folder = ExecutableFolder();
    QDir::setCurrent(before);
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath() + "/");
    EXPECT_NE(QDir(folder), QDir(dir.path()));
}

TEST(TemplateFiles, FirstStartCreatesTheDefaultsButNoHelpFile) {
    QTemporaryDir dir;
    const TemplatePaths paths = PrepareTemplateFiles(dir.path() + "/");
    EXPECT_EQ(ReadAll(paths.MailHeaderPath), Fixture("s1.sys"));
    EXPECT_EQ(ReadAll(paths.TextBeforePath), Fixture("s2.sys"));
    EXPECT_EQ(ReadAll(paths.TextAfterPath), Fixture("s3.sys"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"s1.sys", "s2.sys", "s3.sys"}));
}

TEST(TemplateFiles, LaterStartsLeavePresentFilesAndRecreateOnlyMissingOnes) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const TemplatePaths paths = TemplatePathsIn(folder);
    const QByteArray header = "host\nuser\n\nto\nfrom\nsubject without line end";
    const QByteArray after = "\xE9t\xE9\r\n\0binary"_ba;
    Write(paths.MailHeaderPath, header);
    Write(paths.TextBeforePath, QByteArray());
    Write(paths.TextAfterPath, after);

    PrepareTemplateFiles(folder);
    EXPECT_EQ(ReadAll(paths.MailHeaderPath), header);
    EXPECT_EQ(ReadAll(paths.TextBeforePath), QByteArray());
    EXPECT_EQ(ReadAll(paths.TextAfterPath), after);

    QFile::remove(paths.TextBeforePath);
    PrepareTemplateFiles(folder);
    EXPECT_EQ(ReadAll(paths.MailHeaderPath), header);
    EXPECT_EQ(ReadAll(paths.TextBeforePath), Fixture("s2.sys"));
    EXPECT_EQ(ReadAll(paths.TextAfterPath), after);
}

// A FIFO without a writer, put where a template belongs, would block any
// plain open for ever: the start, the send and the set-up window.
TEST(TemplateFiles, FifosInPlaceOfTemplatesAreRefusedWithoutBlocking) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const TemplatePaths paths = TemplatePathsIn(folder);
    for (const QString& path : {paths.MailHeaderPath, paths.TextBeforePath})
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    PrepareTemplateFiles(folder);
    EXPECT_FALSE(QFileInfo(paths.TextBeforePath).isFile()); // left for its readers to refuse
    EXPECT_EQ(ReadAll(paths.TextAfterPath), Fixture("s3.sys"));

    EXPECT_EQ(ReadMailHeaderFile(paths.MailHeaderPath), std::nullopt);
    try {
        ReadTemplateText(paths.TextBeforePath);
        FAIL() << "no error";
    } catch (const TemplateFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + paths.TextBeforePath);
        EXPECT_EQ(e.Reason, "not a regular file");
    }
}

TEST(TemplateFiles, AFolderThatCannotBeWrittenLeavesTheFilesMissing) {
    QTemporaryDir dir;
    const TemplatePaths paths = PrepareTemplateFiles(dir.path() + "/no-such-folder/");
    EXPECT_FALSE(QFile::exists(paths.MailHeaderPath));
    EXPECT_FALSE(QFile::exists(paths.TextBeforePath));
    EXPECT_FALSE(QFile::exists(paths.TextAfterPath));
}

// The set-up window's text: CR LF between its lines, a final line end only
// where the text ends with one; the file is replaced whole.
TEST(TemplateFiles, SavedTextHasCrLfBetweenLinesAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s2.sys");
    const struct {
        QString Text;
        QByteArray Bytes;
    } rows[] = {
        {"Dear Sir,\n\nPlease find my solution:\n\n", DefaultTextBefore.toByteArray()},
        {"no line end", "no line end"},
        {"two\nlines", "two\r\nlines"},
        {"", ""},
    };
    for (const auto& row : rows) {
        Write(path, "an older and longer text\r\n");
        const SaveResult saved = WriteTemplateText(path, row.Text.toLocal8Bit());
        EXPECT_TRUE(saved.Saved()) << saved.Reason.toStdString();
        EXPECT_EQ(ReadAll(path), row.Bytes) << row.Text.toStdString();
    }
}

TEST(TemplateFiles, TextThatCannotBeSavedGivesTheSystemsReason) {
    QTemporaryDir dir;
    const SaveResult saved = WriteTemplateText(dir.filePath("no-such-folder/s3.sys"), "text");
    EXPECT_EQ(saved.Kind, SaveKind::WriteFailed);
    EXPECT_EQ(saved.Reason, "No such file or directory");
}

struct LinesCase {
    const char* Name;
    QByteArray Bytes;
    QByteArrayList Expected;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.Name;
}

class TemplateLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TemplateLinesTest, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(TemplateLines(GetParam().Bytes), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateLinesTest,
    ::testing::Values(
        LinesCase{"EmptyFile", "", {}},
        LinesCase{"CrLf", "Dear Sir,\r\n\r\nPlease\r\n", {"Dear Sir,", "", "Please"}},
        LinesCase{"LfOnly", "Dear Sir,\n\nPlease\n", {"Dear Sir,", "", "Please"}},
        LinesCase{"CrOnly", "Dear Sir,\r\rPlease\r", {"Dear Sir,", "", "Please"}},
        LinesCase{"NoLineEndAtTheEnd", "Dear Sir,\r\n\r\nPlease", {"Dear Sir,", "", "Please"}},
        LinesCase{"CrCrLfIsOneEmptyLine", "Best\r\r\nRegards", {"Best", "", "Regards"}},
        LinesCase{"LfCrIsTwoLineEnds", "Best\n\rRegards", {"Best", "", "Regards"}},
        LinesCase{"OnlyALineEnd", "\r\n", {""}}, LinesCase{"TwoLineEnds", "\n\n", {"", ""}},
        LinesCase{"NulEndsTheText", "Best\r\nRegards\0ignored\r\nmore"_ba, {"Best", "Regards"}},
        LinesCase{"NulFirst", "\0Best"_ba, {}},
        LinesCase{"CrBeforeNulIsALineEnd", "Best\r\0\nRegards"_ba, {"Best"}},
        LinesCase{"NothingIsTrimmedOrConverted",
                  "  \tTab\t \r\n\xE9t\xE9 \x80\xFF \r\n",
                  {"  \tTab\t ", "\xE9t\xE9 \x80\xFF "}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.Name); });
