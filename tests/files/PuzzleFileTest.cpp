// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleFile.h"

#include "DigitsText.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The 81 cells row by row, 0 for an empty one. Solution has no empty cell, so the tests that use
// both cover grids with and without gaps.
const char* const Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const char* const Solution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

} // namespace

TEST(PuzzleFile, SaveThenLoadRestoresEveryCell) {
    QTemporaryDir dir;
    for (const char* rows : {Puzzle, Solution}) {
        const QString path = dir.filePath("grid.txt");
        // An empty Reason means that the save succeeded. Comparing it with an empty string, rather
        // than testing a flag, prints the reason when the test fails.
        ASSERT_EQ(SavePuzzleFile(path, LineDigits(rows)).Reason, QString());
        // Each row is nine pairs of digit and space plus CR LF, 9 * 2 + 2 = 20 bytes, and nine
        // rows make 180. The second round writes over the first round's file, so the size also
        // shows that nothing was appended.
        EXPECT_EQ(QFileInfo(path).size(), 180);
        const PuzzleLoadResult loaded = LoadPuzzleFile(path);
        ASSERT_TRUE(loaded.Digits);
        EXPECT_EQ(*loaded.Digits, LineDigits(rows));
    }
}

TEST(PuzzleFile, SaveReplacesALongerFileEntirelyAndLeavesNoOtherFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.txt");
    // 1000 bytes are more than the 180 of a saved grid, so a save that only wrote over the start
    // would leave 820 of them behind.
    Write(path, QByteArray(1000, 'x'));
    ASSERT_EQ(SavePuzzleFile(path, LineDigits(Puzzle)).Reason, QString());
    EXPECT_EQ(ReadAll(path), FormatPuzzleText(LineDigits(Puzzle)));
    // Hidden files are listed too, so that a temporary file left beside the target would show up
    // whatever its name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"grid.txt"});
}

TEST(PuzzleFile, SaveThatCannotOpenNamesTheFileAndTheReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("no-such-folder/grid.txt");
    const SaveResult saved = SavePuzzleFile(path, LineDigits(Puzzle));
    EXPECT_EQ(saved.Kind, SaveKind::WriteFailed);
    const QString& error = saved.Reason;
    EXPECT_TRUE(error.startsWith("Cannot write file " + path + ":\n")) << error.toStdString();
    // The right side is the message with nothing but a full stop after the line break. A longer
    // one must hold some reason in between, whatever its wording.
    EXPECT_GT(error.size(), QString("Cannot write file " + path + ":\n.").size());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PuzzleFile, LoadOfAFileThatCannotBeOpenedGivesNoDigits) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.txt");
    const PuzzleLoadResult result = LoadPuzzleFile(missing);
    EXPECT_FALSE(result.Digits);
    EXPECT_EQ(result.Error, "Cannot read file " + missing + ":\nNo such file or directory.");

    // A folder exists but cannot be read as a file, which is a different failure from a missing
    // path. Only the start of the message is checked here.
    const PuzzleLoadResult folder = LoadPuzzleFile(dir.path());
    EXPECT_FALSE(folder.Digits);
    EXPECT_TRUE(folder.Error.startsWith("Cannot read file " + dir.path() + ":\n"));
}

// An empty file once loaded as an empty grid, as if it held one.
TEST(PuzzleFile, EmptyFileIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    Write(path, QByteArray());
    const PuzzleLoadResult result = LoadPuzzleFile(path);
    // The file opens and reads without an error, so the kind tells of its content and not of a
    // failed read.
    EXPECT_EQ(result.Kind, PuzzleLoadKind::NotAPuzzle);
    EXPECT_FALSE(result.Digits);
}

// Every save format loads back as the grid saved, under its own suffix and
// under another.
TEST(PuzzleFile, EverySaveFormatLoadsBack) {
    QTemporaryDir dir;
    // Four formats under five names with two grids give 40 round trips. Most pair a format with a
    // name that does not belong to it, so the loader cannot rely on the suffix.
    for (const PuzzleFormat format :
         {PuzzleFormat::Gridmere, PuzzleFormat::Sdk, PuzzleFormat::Ss, PuzzleFormat::Line})
        for (const char* name : {"grid.txt", "grid.sdk", "grid.ss", "grid.sdm", "grid"})
            for (const char* rows : {Puzzle, Solution}) {
                const QString path = dir.filePath(name);
                ASSERT_EQ(SavePuzzleFile(path, LineDigits(rows), format).Reason, QString());
                const PuzzleLoadResult loaded = LoadPuzzleFile(path);
                ASSERT_TRUE(loaded.Digits) << name << " " << int(format);
                EXPECT_EQ(*loaded.Digits, LineDigits(rows)) << name << " " << int(format);
                // A file with one grid still fills the list of puzzles, with exactly one entry.
                EXPECT_EQ(loaded.Puzzles.size(), 1u);
            }
}

TEST(PuzzleFile, SaveFormatsLookAsTheirProgramsWriteThem) {
    const Digits digits = LineDigits(Puzzle);
    EXPECT_EQ(FormatPuzzleFile(digits, PuzzleFormat::Line),
              QByteArray("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5"
                         "....8..79\r\n"));
    // Each row is nine cells and CR LF, 11 bytes, so 22 bytes are the first two rows.
    EXPECT_EQ(FormatPuzzleFile(digits, PuzzleFormat::Sdk).first(22),
              QByteArray("53..7....\r\n6..195...\r\n"));
    const QByteArray ss = FormatPuzzleFile(digits, PuzzleFormat::Ss);
    EXPECT_TRUE(ss.startsWith("*-----------*\r\n|53.|.7.|...|\r\n")) << ss.toStdString();
    // This spans the end of the first band: the third row, 098000060, and the bar line that must
    // follow it.
    EXPECT_TRUE(ss.contains("|.98|...|.6.|\r\n|---+---+---|\r\n"));
    EXPECT_TRUE(ss.endsWith("|...|.8.|.79|\r\n*-----------*\r\n"));
    EXPECT_EQ(FormatPuzzleFile(digits, PuzzleFormat::Gridmere), FormatPuzzleText(digits));
}

TEST(PuzzleFile, LoadReadsOnlyTheStartOfALargeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.txt");
    // The grid takes 180 bytes and 1 MiB of sevens follows. Sevens are valid cells, so reading
    // them as part of the puzzle would change the result or have it refused.
    Write(path, FormatPuzzleText(LineDigits(Solution)) + QByteArray(1 << 20, '7'));
    const PuzzleLoadResult result = LoadPuzzleFile(path);
    ASSERT_TRUE(result.Digits);
    EXPECT_EQ(*result.Digits, LineDigits(Solution));
}
