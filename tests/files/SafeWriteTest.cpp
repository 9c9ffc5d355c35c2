// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeWrite.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Targets that exist and are no regular file. Each is made in a folder of
// the test's own, so that a save that wrongly replaced one harms nothing.
struct TargetCase {
    const char* Name;
    // Makes the target at path; false when this machine cannot.
    bool (*Make)(const QString& path);
};

bool MakeFifo(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool MakeLinkToFifo(const QString& path) {
    return MakeFifo(path + ".fifo") && QFile::link(path + ".fifo", path);
}

bool MakeFolder(const QString& path) {
    return QDir().mkdir(path);
}

// A node for the same device as /dev/null; making one needs root.
bool MakeCharacterDevice(const QString& path) {
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

class SaveOverNonRegularFile : public ::testing::TestWithParam<TargetCase> {};

TEST_P(SaveOverNonRegularFile, IsRefusedAndTheTargetStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("target");
    if (!GetParam().Make(path))
        GTEST_SKIP() << "cannot make the target here";
    const SaveResult saved = WriteFileSafely(path, {"5 3 0 0 7 0 0 0 0 \r\n"});
    EXPECT_EQ(saved.Kind, SaveKind::WriteFailed);
    EXPECT_EQ(saved.Reason, "Cannot write file " + path + ":\nIt is not a regular file.");
    const QFileInfo after(path);
    EXPECT_TRUE(after.exists());
    EXPECT_FALSE(after.isFile()) << "replaced by a regular file";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveOverNonRegularFile,
                         ::testing::Values(TargetCase{"Fifo", MakeFifo},
                                           TargetCase{"LinkToFifo", MakeLinkToFifo},
                                           TargetCase{"Folder", MakeFolder},
                                           TargetCase{"CharacterDevice", MakeCharacterDevice}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(SafeWrite, SaveThroughALinkToARegularFileReplacesItsContents) {
    QTemporaryDir dir;
    const QString file = dir.filePath("grid.txt");
    const QString link = dir.filePath("link.txt");
    Write(file, "old");
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(WriteFileSafely(link, {"new"}).Saved());
    EXPECT_EQ(ReadAll(file), "new");
}

} // namespace
