// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files by a name that someone else may switch: only regular files
// are read, never more than the cap, and a FIFO swapped in never blocks.

#include "RegularFile.h"
#include "PuzzleFile.h"

#include "DigitsText.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool MakeFifo(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

struct ReadCase {
    const char* Name;
    // Makes the file in the folder and returns its path.
    std::function<QString(const QTemporaryDir&)> Make;
    RegularFileKind Kind;
    QByteArray Bytes;
    QString Reason;
};

const QByteArray Text = "0123456789";
constexpr qsizetype Cap = 10;

class ReadRegularFileCase : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadRegularFileCase, ReadsOnlyRegularFilesUpToTheCap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ReadCase& c = GetParam();
    const QString path = c.Make(dir);
    ASSERT_FALSE(path.isEmpty());
    const RegularFileResult read = ReadRegularFile(path, Cap);
    EXPECT_EQ(read.Kind, c.Kind);
    EXPECT_EQ(read.Bytes, c.Bytes);
    EXPECT_EQ(read.Reason, c.Reason);
}

QString Regular(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("file");
    Write(path, bytes);
    return path;
}

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.Name;
}

const ReadCase ReadCases[] = {
    {"RegularFile", [](const QTemporaryDir& dir) { return Regular(dir, Text.first(4)); },
     RegularFileKind::Read, Text.first(4), QString()},
    {"EmptyFile", [](const QTemporaryDir& dir) { return Regular(dir, QByteArray()); },
     RegularFileKind::Read, QByteArray(), QString()},
    {"FileOfExactlyTheCap", [](const QTemporaryDir& dir) { return Regular(dir, Text); },
     RegularFileKind::Read, Text, QString()},
    {"FileLargerThanTheCap", [](const QTemporaryDir& dir) { return Regular(dir, Text + "more"); },
     RegularFileKind::TooLarge, Text, "File too large"},
    {"FifoWithoutWriter",
     [](const QTemporaryDir& dir) {
         const QString path = dir.filePath("fifo");
         return MakeFifo(path) ? path : QString();
     },
     RegularFileKind::NotRegular, QByteArray(), "not a regular file"},
    {"Directory", [](const QTemporaryDir& dir) { return dir.path(); }, RegularFileKind::NotRegular,
     QByteArray(), "file to open is a directory"},
    {"CharacterDevice", [](const QTemporaryDir&) { return QStringLiteral("/dev/null"); },
     RegularFileKind::NotRegular, QByteArray(), "not a regular file"},
    {"MissingFile", [](const QTemporaryDir& dir) { return dir.filePath("missing"); },
     RegularFileKind::Unreadable, QByteArray(), "No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Files, ReadRegularFileCase, testing::ValuesIn(ReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(RegularFile, OpensForReadingAFifoWithoutWaitingForAWriter) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_TRUE(MakeFifo(fifo));
    EXPECT_TRUE(OpensForReading(fifo));
    EXPECT_FALSE(OpensForReading(dir.filePath("missing")));
}

// A thread puts a FIFO and a puzzle file in turn under one name, by rename as
// an attacker would, while the loads run. A check of the name followed by an
// open of the name hangs within a few thousand loads here. Bounded by a number
// of loads and a time, whichever ends first; the test's time limit in ctest
// catches a hang.
TEST(RegularFile, LoadsWhileTheNameSwitchesBetweenAFifoAndAFileNeverBlock) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath("puzzle.txt");
    const QByteArray encodedName = QFile::encodeName(name);
    const QString fifoStage = dir.filePath("fifo.stage");
    const QString fileStage = dir.filePath("file.stage");
    const Digits puzzle = LineDigits(
        "530070000600195000098000060800060003400803001700020006060000280000419005000080079");
    Write(name, FormatPuzzleText(puzzle));

    // Each round puts a new link to one puzzle file, then a new FIFO, in
    // place: both cost about the same, so each holds the name half the time.
    const QString master = dir.filePath("puzzle.master");
    Write(master, FormatPuzzleText(puzzle));
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        const QByteArray masterName = QFile::encodeName(master);
        const QByteArray fifoName = QFile::encodeName(fifoStage);
        const QByteArray fileName = QFile::encodeName(fileStage);
        while (!stop) {
            if (link(masterName.constData(), fileName.constData()) == 0)
                std::rename(fileName.constData(), encodedName.constData());
            if (mkfifo(fifoName.constData(), 0600) == 0)
                std::rename(fifoName.constData(), encodedName.constData());
        }
    });

    const QString refused = "Cannot read file " + name + ":\nnot a regular file.";
    int loaded = 0;
    int refusals = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int load = 0; load < 20000 && std::chrono::steady_clock::now() < end; ++load) {
        const PuzzleLoadResult result = LoadPuzzleFile(name);
        if (result.Kind == PuzzleLoadKind::Loaded) {
            ++loaded;
            EXPECT_EQ(result.Digits, puzzle);
        } else {
            ++refusals;
            EXPECT_EQ(result.Error, refused);
        }
    }
    stop = true;
    swapper.join();
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refusals);
}

} // namespace
