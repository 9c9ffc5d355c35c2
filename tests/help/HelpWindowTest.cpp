// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the router that the program's Help commands call.

#include "ChmArchive.h"
#include "HelpBrowser.h"
#include "HelpRouter.h"
#include "HelpViewer.h"
#include "SitemapFile.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString HelpFile = QStringLiteral(GRIDMERE_HELP_FILE);

QTextBrowser* PageOf(const QWidget* viewer) {
    return viewer->findChild<QTextBrowser*>(QStringLiteral("Page"));
}

QString PageShown(const QWidget* viewer) {
    return HelpObjectPath(PageOf(viewer)->source());
}

QAction* ActionOf(const QWidget* viewer, const QString& text) {
    for (QAction* action : viewer->findChild<QToolBar*>()->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

TEST(HelpViewerTest, OpenedAtTheContentsShowsTheTitlePageWithItsPicture) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowContents();
    QTextBrowser* page = PageOf(&viewer);
    EXPECT_EQ(PageShown(&viewer), "/index.html");
    EXPECT_EQ(page->documentTitle(), "Gridmere Help");
    EXPECT_TRUE(page->toPlainText().contains("Gridmere solves 9"));
    EXPECT_EQ(viewer.windowTitle(), "Gridmere Help");

    const QVariant picture = page->loadResource(QTextDocument::ImageResource,
                                                page->source().resolved(QUrl("images/grid.png")));
    EXPECT_EQ(picture.value<QImage>().size(),
              QImage(GRIDMERE_HELP_PAGES "/images/grid.png").size());

    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("ContentsTree"));
    ASSERT_GT(tree->topLevelItemCount(), 5);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Gridmere Help");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
}

TEST(HelpViewerTest, ContentsLinksBackAndForwardMoveBetweenPages) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowContents();
    QAction* back = ActionOf(&viewer, QStringLiteral("&Back"));
    QAction* forward = ActionOf(&viewer, QStringLiteral("&Forward"));
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->isEnabled());

    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("ContentsTree"));
    const QList<QTreeWidgetItem*> training =
        tree->findItems(QStringLiteral("Training mode"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(training.size(), 1);
    emit tree->itemClicked(training.front(), 0);
    EXPECT_EQ(PageShown(&viewer), "/training.html");
    EXPECT_TRUE(back->isEnabled());

    // A link as the page writes it, relative and with an anchor.
    emit PageOf(&viewer)->anchorClicked(QUrl(QStringLiteral("status.html#progress")));
    EXPECT_EQ(PageShown(&viewer), "/status.html");
    EXPECT_EQ(PageOf(&viewer)->source().fragment(), "progress");
    EXPECT_EQ(tree->currentItem()->text(0), "The status label and the progress bar");

    back->trigger();
    EXPECT_EQ(PageShown(&viewer), "/training.html");
    back->trigger();
    EXPECT_EQ(PageShown(&viewer), "/index.html");
    EXPECT_FALSE(back->isEnabled());
    forward->trigger();
    EXPECT_EQ(PageShown(&viewer), "/training.html");

    ActionOf(&viewer, QStringLiteral("&Home"))->trigger();
    EXPECT_EQ(PageShown(&viewer), "/index.html");
}

TEST(HelpViewerTest, IndexFindsAKeywordAsItIsTypedAndOpensItsPage) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowContents();
    auto* filter = viewer.findChild<QLineEdit*>(QStringLiteral("IndexFilter"));
    auto* list = viewer.findChild<QListWidget*>(QStringLiteral("IndexList"));
    ASSERT_TRUE(filter && list);
    filter->setText(QStringLiteral("keyr"));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), "Keyring");
    emit filter->returnPressed();
    EXPECT_EQ(PageShown(&viewer), "/mail-setup.html");
    EXPECT_EQ(PageOf(&viewer)->source().fragment(), "keyring");
}

TEST(HelpViewerTest, MissingPageInsideTheFileIsSaidSo) {
    HelpViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowPage(QStringLiteral("no-such-page.html"));
    EXPECT_TRUE(PageOf(&viewer)->toPlainText().contains("has no page /no-such-page.html"));
}

TEST(HelpViewerTest, UnreadableFileShowsAMessageNamingItsPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("Gridmere.chm"));
    HelpViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowContents();

    EXPECT_FALSE(viewer.OpenFile(missing));
    viewer.ShowContents();
    const QString text = PageOf(&viewer)->toPlainText();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Cannot open help file %1:\nNo such file or directory.")
                          .arg(QDir::toNativeSeparators(missing))))
        << text.toStdString();
    EXPECT_EQ(viewer.findChild<QTreeWidget*>(QStringLiteral("ContentsTree"))->topLevelItemCount(),
              0);
    EXPECT_FALSE(ActionOf(&viewer, QStringLiteral("&Back"))->isEnabled());
    EXPECT_FALSE(ActionOf(&viewer, QStringLiteral("&Home"))->isEnabled());

    // Once the file can be read again, its title page is shown, not the message.
    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowContents();
    EXPECT_EQ(PageOf(&viewer)->documentTitle(), "Gridmere Help");
    EXPECT_FALSE(PageOf(&viewer)->toPlainText().contains("Cannot open"));
}

TEST(HelpViewerTest, DamagedFileShowsTheDamagedMessageAndTheWindowGoesOn) {
    // A help file whose directory is broken; the old reader crashed on it.
    const QString damaged =
        QStringLiteral(GRIDMERE_HELP_CORPUS "/crash-00c183ac2979318743f67e2aaf72d0b768415a76");
    HelpViewer viewer;
    viewer.show();
    EXPECT_FALSE(viewer.OpenFile(damaged));
    viewer.ShowContents();
    const QString text = PageOf(&viewer)->toPlainText();
    EXPECT_TRUE(text.contains(
        QStringLiteral("The help file %1 is damaged.").arg(QDir::toNativeSeparators(damaged))))
        << text.toStdString();
    EXPECT_FALSE(viewer.IsFileOpen());
    EXPECT_FALSE(ActionOf(&viewer, QStringLiteral("&Home"))->isEnabled());
    EXPECT_TRUE(viewer.isVisible());

    ASSERT_TRUE(viewer.OpenFile(HelpFile));
    viewer.ShowContents();
    EXPECT_EQ(PageOf(&viewer)->documentTitle(), "Gridmere Help");
    EXPECT_EQ(PageShown(&viewer), "/index.html");
}

TEST(HelpViewerTest, DeeplyNestedContentsOpenWithEveryEntry) {
    // 200,000 entries, each in a list nested in the one before
    // (tests/data/deep-contents.sh).
    HelpViewer viewer;
    ASSERT_TRUE(viewer.OpenFile(QStringLiteral(GRIDMERE_TEST_DATA "/deep-contents.chm")));
    viewer.ShowContents();
    EXPECT_EQ(PageOf(&viewer)->documentTitle(), "Deep contents");

    int items = 0;
    int deepest = 0;
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("ContentsTree"));
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        ++items;
        int depth = 1;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent != nullptr;
             parent = parent->parent())
            ++depth;
        deepest = std::max(deepest, depth);
    }
    EXPECT_EQ(items, 200000);
    EXPECT_EQ(deepest, MaxSitemapDepth);
}

// A colour that no help page uses.
const QRgb Marker = qRgb(255, 0, 255);

// The path of the file written, or an empty one when it could not be written.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return file.fileName();
}

// A browser on the shipped help file, showing pages that stand for a replaced
// help file's own.
class HelpBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        QString reason;
        ASSERT_TRUE(Archive.Open(HelpFile, &reason)) << reason.toStdString();
        Page.SetArchive(&Archive);
        Page.resize(600, 400);
        Page.document()->setBaseUrl(HelpUrl(QStringLiteral("index.html")));
    }

    QTemporaryDir Dir;
    ChmArchive Archive;
    HelpBrowser Page;
};

TEST_F(HelpBrowserTest, ShowsNoPictureOrStyleSheetFromTheDisk) {
    QImage marker(40, 40, QImage::Format_RGB32);
    marker.fill(Marker);
    const QString picture = Dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(marker.save(picture));
    const QString styleSheet =
        WriteFile(Dir, QStringLiteral("style.css"), "p, body { background-color: #ff00ff; }\n");
    ASSERT_FALSE(styleSheet.isEmpty());

    // Qt reads a picture it is given no image for from the path the page
    // names, also relative to the working folder.
    Page.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                                "href=\"%1\"></head><body><p>Text "
                                "<img src=\"%2\"> <img src=\"%3\"> <img src=\"%4\"></p>"
                                "</body></html>")
                     .arg(QUrl::fromLocalFile(styleSheet).toString(),
                          QUrl::fromLocalFile(picture).toString(), picture,
                          QDir::current().relativeFilePath(picture)));
    const QImage shown = Page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int markerPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            markerPixels += shown.pixel(x, y) == Marker;
    EXPECT_EQ(markerPixels, 0);
}

TEST_F(HelpBrowserTest, DocumentReadsNoFileForAnyKindOfResource) {
    const QString file = WriteFile(Dir, QStringLiteral("notes.txt"), "Private notes\n");
    ASSERT_FALSE(file.isEmpty());
    const int types[] = {QTextDocument::HtmlResource, QTextDocument::ImageResource,
                         QTextDocument::StyleSheetResource, QTextDocument::MarkdownResource,
                         QTextDocument::UserResource};
    for (const int type : types) {
        const QVariant value = Page.document()->resource(type, QUrl::fromLocalFile(file));
        EXPECT_TRUE(value.isValid()) << "type " << type;
        EXPECT_FALSE(value.toByteArray().contains("Private notes")) << "type " << type;
    }
}

TEST(HelpRouterTest, KeepsTheSettingsItIsGiven) {
    THelpRouter router;
    EXPECT_EQ(router.HelpType(), THelpType::htWinhelp);
    EXPECT_EQ(router.CHMPopupTopics(), "CSHelp.txt");
    EXPECT_FALSE(router.ValidateID());
    EXPECT_EQ(router.Helpfile(), QString());
    // No WinHelp viewer exists here: the request shows nothing.
    router.SetHelpfile(HelpFile);
    EXPECT_FALSE(router.HelpContent());
    EXPECT_EQ(router.Viewer(), nullptr);
}

TEST(HelpRouterTest, ContentsRequestOpensOneWindowAndRaisesItAtTheTitlePage) {
    THelpRouter router;
    router.SetHelpfile(HelpFile);
    router.SetHelpType(THelpType::htHTMLhelp);
    ASSERT_TRUE(router.HelpContent());
    HelpViewer* viewer = router.Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(PageShown(viewer), "/index.html");

    viewer->ShowPage(QStringLiteral("commands.html"));
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(router.HelpContent());
    EXPECT_EQ(router.Viewer(), viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(PageShown(viewer), "/index.html");
    EXPECT_EQ(QApplication::topLevelWidgets().count(viewer), 1);
}

TEST(HelpRouterTest, MissingHelpFileShowsTheWindowWithTheMessage) {
    THelpRouter router;
    router.SetHelpfile(QStringLiteral("/nonexistent/folder/Gridmere.chm"));
    router.SetHelpType(THelpType::htHTMLhelp);
    EXPECT_FALSE(router.HelpContent());
    ASSERT_NE(router.Viewer(), nullptr);
    EXPECT_TRUE(router.Viewer()->isVisible());
    EXPECT_TRUE(PageOf(router.Viewer())
                    ->toPlainText()
                    .contains("Cannot open help file /nonexistent/folder/Gridmere.chm"));
}

TEST(HelpRouterTest, HelpFileIsFoundBesideTheProgramOrInItsSharedDataFolder) {
    // Which of the two places hold a help file, and where the program finds it.
    struct Layout {
        const char* Name;
        bool Beside, Shared;
        const char* Found; // relative to the prefix
    };
    for (const Layout& layout : {
             Layout{"build tree or portable copy", true, false, "games/Gridmere.chm"},
             Layout{"installed under a prefix", false, true, "share/gridmere/Gridmere.chm"},
             Layout{"a copy beside it wins", true, true, "games/Gridmere.chm"},
             Layout{"none: the path beside it", false, false, "games/Gridmere.chm"},
         }) {
        SCOPED_TRACE(layout.Name);
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QDir root(prefix.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("games")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("share/gridmere")));
        if (layout.Beside)
            Write(root.filePath(QStringLiteral("games/Gridmere.chm")), "beside");
        if (layout.Shared)
            Write(root.filePath(QStringLiteral("share/gridmere/Gridmere.chm")), "shared");
        EXPECT_EQ(HelpFileFor(root.filePath(QStringLiteral("games")) + '/'),
                  root.filePath(QString::fromLatin1(layout.Found)));
    }
}

TEST(HelpRouterTest, HelpFromAModalWindowIsNotBlockedByIt) {
    THelpRouter router;
    router.SetHelpfile(HelpFile);
    router.SetHelpType(THelpType::htHTMLhelp);
    ASSERT_TRUE(router.HelpContent()); // opened first from the main window

    QDialog dialog;
    bool shownAboveDialog = false;
    QTimer::singleShot(0, &dialog, [&] {
        router.HelpContent();
        HelpViewer* viewer = router.Viewer();
        // A modal window lets through only its own windows.
        shownAboveDialog = viewer != nullptr && viewer->parentWidget() == &dialog &&
                           viewer->isWindow() && viewer->isVisible() && !viewer->isModal();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(shownAboveDialog);
    // After the dialog has closed the window stays open, and the next request
    // makes it a window of its own again.
    ASSERT_NE(router.Viewer(), nullptr);
    EXPECT_TRUE(router.Viewer()->isVisible());
    EXPECT_TRUE(router.HelpContent());
    EXPECT_EQ(router.Viewer()->parentWidget(), nullptr);
    EXPECT_TRUE(router.Viewer()->isVisible());
}

} // namespace
