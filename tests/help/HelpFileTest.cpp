// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled help file as the program ships it, and damaged ones, read
// back through ChmArchive.

#include "ChmArchive.h"
#include "ChmMemorySystem.h"
#include "HelpBrowser.h"
#include "SitemapFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString HelpFile = QStringLiteral(GRIDMERE_HELP_FILE);

class BuiltHelpFile : public testing::Test {
protected:
    void SetUp() override {
        QString reason;
        ASSERT_TRUE(Archive.Open(HelpFile, &reason)) << reason.toStdString();
    }

    std::vector<SitemapEntry> Sitemap(const QString& local) {
        const std::optional<QByteArray> text = Archive.Read(HelpObjectPath(HelpUrl(local)));
        EXPECT_TRUE(text) << local.toStdString();
        return text ? ParseSitemap(*text) : std::vector<SitemapEntry>();
    }

    // Empty when the target exists; otherwise what is wrong with it.
    QString CheckTarget(const QUrl& url) {
        const std::optional<QByteArray> page = Archive.Read(HelpObjectPath(url));
        if (!page) {
            return QStringLiteral("missing ") + url.toString();
        }
        if (url.hasFragment()) {
            const QRegularExpression anchor(QStringLiteral("(?:name|id)\\s*=\\s*\"%1\"")
                                                .arg(QRegularExpression::escape(url.fragment())));
            if (!anchor.match(QString::fromUtf8(*page)).hasMatch()) {
                return QStringLiteral("no anchor in ") + url.toString();
            }
        }
        return QString();
    }

    ChmArchive Archive;
};

void CollectLocals(const std::vector<SitemapEntry>& entries, QStringList& locals) {
    for (const SitemapEntry& entry : entries) {
        locals.append(entry.Local);
        CollectLocals(entry.Children, locals);
    }
}

TEST_F(BuiltHelpFile, NamesItsTitlePageContentsAndIndex) {
    EXPECT_EQ(Archive.Title(), "Gridmere Help");
    EXPECT_EQ(Archive.DefaultTopic(), "index.html");
    EXPECT_EQ(Archive.ContentsFile(), "Contents.hhc");
    EXPECT_EQ(Archive.IndexFile(), "Index.hhk");
    const std::optional<QByteArray> title = Archive.Read(QStringLiteral("/index.html"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->contains("<title>Gridmere Help</title>"));
}

TEST_F(BuiltHelpFile, ContentsNameOnlyPagesItHoldsAndEveryPage) {
    const std::vector<SitemapEntry> contents = Sitemap(Archive.ContentsFile());
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(contents.front().Name, "Gridmere Help");
    EXPECT_EQ(contents.front().Local, "index.html");

    QStringList locals;
    CollectLocals(contents, locals);
    QSet<QString> pagesInContents;
    for (const QString& local : locals) {
        EXPECT_EQ(CheckTarget(HelpUrl(local)), QString()) << local.toStdString();
        pagesInContents.insert(HelpObjectPath(HelpUrl(local)));
    }
    // A page missing from the contents could only be found by chance.
    for (const QString& path : Archive.ObjectPaths()) {
        if (path.endsWith(u".html")) {
            EXPECT_TRUE(pagesInContents.contains(path)) << path.toStdString();
        }
    }
}

TEST_F(BuiltHelpFile, EveryIndexKeywordOpensAPage) {
    QStringList locals;
    CollectLocals(Sitemap(Archive.IndexFile()), locals);
    EXPECT_GT(locals.size(), 20);
    for (const QString& local : locals) {
        EXPECT_EQ(CheckTarget(HelpUrl(local)), QString()) << local.toStdString();
    }
}

TEST_F(BuiltHelpFile, EveryLinkAndPictureInEveryPageResolves) {
    static const QRegularExpression reference(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"),
                                              QRegularExpression::CaseInsensitiveOption);
    int pages = 0;
    int links = 0;
    for (const QString& path : Archive.ObjectPaths()) {
        if (!path.endsWith(u".html")) {
            continue;
        }
        ++pages;
        const QUrl pageUrl = HelpUrl(path.mid(1));
        const QString html = QString::fromUtf8(Archive.Read(path).value_or(QByteArray()));
        auto matches = reference.globalMatch(html);
        while (matches.hasNext()) {
            const QUrl target = pageUrl.resolved(QUrl(matches.next().captured(1)));
            ++links;
            ASSERT_EQ(target.scheme(), QLatin1String(HelpUrlScheme))
                << "link out of the help file in " << path.toStdString();
            EXPECT_EQ(CheckTarget(target), QString()) << "in " << path.toStdString();
        }
    }
    EXPECT_GE(pages, 11);
    EXPECT_GT(links, pages); // each page has at least its style sheet and one link
}

TEST(ChmArchiveTest, RefusesFilesItCannotReadWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("notes.chm"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is not a help file.\n");
    file.close();
    // Opening a FIFO without a writer would wait for one for ever.
    const QString fifo = dir.filePath(QStringLiteral("pipe.chm"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case {
        QString Name;
        const char* Reason;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("absent.chm")), "No such file or directory"},
        {dir.path(), "directory"},
        {fifo, "not a regular file"},
        {text, "The file is not a compiled HTML help file"},
    };
    for (const Case& c : cases) {
        ChmArchive archive;
        QString reason;
        EXPECT_FALSE(archive.Open(c.Name, &reason)) << c.Name.toStdString();
        EXPECT_EQ(archive.Error(), ChmOpenError::Unreadable);
        EXPECT_TRUE(reason.contains(QLatin1String(c.Reason))) << reason.toStdString();
        EXPECT_FALSE(archive.IsOpen());
        EXPECT_FALSE(archive.Read(QStringLiteral("/index.html")));
    }
}

TEST(ChmArchiveTest, TruncatedHelpFileReadsNothingBroken) {
    QFile built(HelpFile);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray whole = built.readAll();
    QTemporaryDir dir;
    for (const qsizetype size : {qsizetype(100), qsizetype(4096), whole.size() / 2}) {
        const QString name = dir.filePath(QStringLiteral("cut%1.chm").arg(size));
        QFile cut(name);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(size));
        cut.close();
        ChmArchive archive;
        QString reason;
        if (archive.Open(name, &reason)) {
            // Whatever is left must read whole or not at all.
            for (const QString& path : archive.ObjectPaths()) {
                if (const std::optional<QByteArray> data = archive.Read(path)) {
                    EXPECT_LE(data->size(), whole.size());
                }
            }
        } else {
            EXPECT_FALSE(reason.isEmpty());
        }
    }
}

TEST(ChmArchiveTest, SystemObjectOutsideTheFileMakesItDamaged) {
    QFile built(HelpFile);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    QByteArray data = built.readAll();
    // The header's offset of the uncompressed section (little-endian, 8 bytes
    // at 0x58) moved to the last bytes: every object in it, "/#SYSTEM" too,
    // would end beyond the file.
    const qint64 moved = data.size() - 8;
    for (int i = 0; i < 8; ++i) {
        data[0x58 + i] = char((moved >> (8 * i)) & 0xFF);
    }
    ChmArchive archive;
    QString reason;
    EXPECT_FALSE(archive.OpenData(data, QStringLiteral("/help/moved.chm"), &reason));
    EXPECT_EQ(archive.Error(), ChmOpenError::Damaged);
    EXPECT_EQ(reason, QStringLiteral("The help file %1 is damaged.")
                          .arg(QDir::toNativeSeparators(QStringLiteral("/help/moved.chm"))));
    EXPECT_FALSE(archive.IsOpen());
}

// The file operations libmspack gets: a damaged file can make it seek, read,
// write or allocate anything, and each must fail rather than reach beyond.
TEST(ChmMemorySystemTest, KeepsTheLibraryInsideTheBytesTheOutputAndTheBudget) {
    const QByteArray input("0123456789");
    ChmMemorySystem system(input, 100);
    mspack_file* reader = system.open(&system, "any name", MSPACK_SYS_OPEN_READ);
    ASSERT_NE(reader, nullptr);
    // A second reader is what the library's index search would open.
    EXPECT_EQ(system.open(&system, "any name", MSPACK_SYS_OPEN_READ), nullptr);

    char buffer[16] = {};
    EXPECT_EQ(system.seek(reader, 8, MSPACK_SYS_SEEK_START), 0);
    EXPECT_EQ(system.read(reader, buffer, 16), 2);
    EXPECT_EQ(system.read(reader, buffer, 16), 0);
    EXPECT_NE(system.seek(reader, 11, MSPACK_SYS_SEEK_START), 0);
    EXPECT_NE(system.seek(reader, -11, MSPACK_SYS_SEEK_END), 0);
    EXPECT_EQ(system.seek(reader, -10, MSPACK_SYS_SEEK_END), 0);
    EXPECT_EQ(system.tell(reader), 0);
    system.close(reader);
    reader = system.open(&system, "any name", MSPACK_SYS_OPEN_READ);
    EXPECT_NE(reader, nullptr);
    system.close(reader);

    QByteArray output;
    EXPECT_EQ(system.open(&system, "out", MSPACK_SYS_OPEN_WRITE), nullptr); // no output set
    system.SetOutput(&output, 6);
    mspack_file* writer = system.open(&system, "out", MSPACK_SYS_OPEN_WRITE);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(system.write(writer, buffer, 4), 4);
    EXPECT_LT(system.write(writer, buffer, 4), 4);
    EXPECT_EQ(output.size(), 4);
    system.close(writer);

    void* memory = system.alloc(&system, 60);
    EXPECT_NE(memory, nullptr);
    EXPECT_TRUE(system.WithinBudget());
    EXPECT_EQ(system.alloc(&system, 60), nullptr);
    EXPECT_FALSE(system.WithinBudget());
    system.free(memory);
}

// The damaged help files that once crashed, exhausted the memory of or hung
// the reader, kept in the corpus of the help file fuzz target.
std::vector<QString> DamagedFiles() {
    std::vector<QString> names;
    const QDir corpus(QStringLiteral(GRIDMERE_HELP_CORPUS));
    for (const QString& name : corpus.entryList(QDir::Files, QDir::Name)) {
        if (!name.startsWith(u"seed-")) {
            names.push_back(name);
        }
    }
    return names;
}

class DamagedHelpFile : public testing::TestWithParam<QString> {};

TEST_P(DamagedHelpFile, OpensWithTheDamagedMessage) {
    const QString name = QStringLiteral(GRIDMERE_HELP_CORPUS "/") + GetParam();
    ChmArchive archive;
    QString reason;
    EXPECT_FALSE(archive.Open(name, &reason));
    EXPECT_EQ(archive.Error(), ChmOpenError::Damaged);
    EXPECT_EQ(reason,
              QStringLiteral("The help file %1 is damaged.").arg(QDir::toNativeSeparators(name)));
    EXPECT_FALSE(archive.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(FoundByFuzzing, DamagedHelpFile, testing::ValuesIn(DamagedFiles()),
                         [](const testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             name.replace(u'-', u'_');
                             return name.toStdString();
                         });

} // namespace
