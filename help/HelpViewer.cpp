// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpViewer.h"

#include "HelpBrowser.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int LocalRole = Qt::UserRole;

QString PageKey(const QUrl& url) {
    return HelpObjectPath(url).toLower();
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(tr("Gridmere Help"));
    // The help window must not keep the program running once the main window
    // has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(860, 580);

    Page = new HelpBrowser;
    Page->setObjectName(QStringLiteral("Page"));

    ContentsTree = new QTreeWidget;
    ContentsTree->setObjectName(QStringLiteral("ContentsTree"));
    ContentsTree->setHeaderHidden(true);
    ContentsTree->setRootIsDecorated(true);

    IndexFilter = new QLineEdit;
    IndexFilter->setObjectName(QStringLiteral("IndexFilter"));
    IndexFilter->setPlaceholderText(tr("Type a keyword"));
    IndexFilter->setClearButtonEnabled(true);
    IndexList = new QListWidget;
    IndexList->setObjectName(QStringLiteral("IndexList"));
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(IndexFilter);
    indexLayout->addWidget(IndexList);

    Navigation = new QTabWidget;
    Navigation->addTab(ContentsTree, tr("&Contents"));
    Navigation->addTab(indexPage, tr("&Index"));

    auto* splitter = new QSplitter;
    splitter->addWidget(Navigation);
    splitter->addWidget(Page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 580});
    setCentralWidget(splitter);

    QToolBar* toolBar = addToolBar(tr("Navigation"));
    toolBar->setObjectName(QStringLiteral("NavigationBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BackAction = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    BackAction->setShortcut(QKeySequence::Back);
    BackAction->setEnabled(false);
    ForwardAction =
        toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
    ForwardAction->setShortcut(QKeySequence::Forward);
    ForwardAction->setEnabled(false);
    HomeAction = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Home"));
    HomeAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    HomeAction->setToolTip(tr("Show the title page"));
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    connect(BackAction, &QAction::triggered, Page, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, Page, &QTextBrowser::forward);
    connect(HomeAction, &QAction::triggered, this, &HelpViewer::ShowContents);
    connect(Page, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Page, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(Page, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    connect(Page, &QTextBrowser::sourceChanged, this, &HelpViewer::PageChanged);
    auto showItem = [this](QTreeWidgetItem* item) {
        ShowPage(item->data(0, LocalRole).toString());
    };
    connect(ContentsTree, &QTreeWidget::itemClicked, this, showItem);
    connect(ContentsTree, &QTreeWidget::itemActivated, this, showItem);
    auto showKeyword = [this](QListWidgetItem* item) {
        ShowPage(item->data(LocalRole).toString());
    };
    connect(IndexList, &QListWidget::itemClicked, this, showKeyword);
    connect(IndexList, &QListWidget::itemActivated, this, showKeyword);
    connect(IndexFilter, &QLineEdit::textChanged, this, &HelpViewer::FilterIndex);
    connect(IndexFilter, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = IndexList->currentItem())
            ShowPage(item->data(LocalRole).toString());
    });
}

bool HelpViewer::OpenFile(const QString& fileName) {
    RequestedFileName = fileName;
    ContentsTree->clear();
    IndexList->clear();
    ItemsByPage.clear();
    Page->SetArchive(nullptr);
    Page->clearHistory();

    QString reason;
    if (!Archive.Open(fileName, &reason)) {
        // A damaged file's reason names the file itself.
        ShowError(Archive.Error() == ChmOpenError::Damaged
                      ? reason
                      : tr("Cannot open help file %1:\n%2.")
                            .arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    Page->SetArchive(&Archive);
    HomeAction->setEnabled(true);
    Navigation->setEnabled(true);
    setWindowTitle(Archive.Title().isEmpty() ? tr("Gridmere Help") : Archive.Title());

    std::vector<SitemapEntry> contents;
    if (!Archive.ContentsFile().isEmpty())
        if (auto text = Archive.Read(HelpObjectPath(HelpUrl(Archive.ContentsFile()))))
            contents = ParseSitemap(*text);
    // The items are made before the tree holds them: added one by one to the
    // tree, each would update the view.
    QTreeWidgetItem root;
    AddContentsItems(contents, &root);
    ContentsTree->addTopLevelItems(root.takeChildren());
    ContentsTree->expandAll();
    if (!Archive.IndexFile().isEmpty())
        if (auto text = Archive.Read(HelpObjectPath(HelpUrl(Archive.IndexFile()))))
            FillIndex(ParseSitemap(*text));

    // A file compiled without a default topic opens at its first contents entry.
    TitlePage = Archive.DefaultTopic();
    if (TitlePage.isEmpty() && !contents.empty())
        TitlePage = contents.front().Local;
    return true;
}

void HelpViewer::ShowContents() {
    if (!Archive.IsOpen())
        return;
    ShowPage(TitlePage.isEmpty() ? QStringLiteral("index.html") : TitlePage);
}

void HelpViewer::ShowPage(const QString& local) {
    if (!Archive.IsOpen() || local.isEmpty())
        return;
    Page->setSource(HelpUrl(local), QTextDocument::HtmlResource);
}

void HelpViewer::ShowError(const QString& text) {
    setWindowTitle(tr("Gridmere Help"));
    HomeAction->setEnabled(false);
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);
    Navigation->setEnabled(false);
    QString html = text.toHtmlEscaped();
    html.replace(u'\n', QStringLiteral("<br>"));
    Page->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>").arg(tr("Help is not available"), html));
}

void HelpViewer::FollowLink(const QUrl& link) {
    const QUrl url = Page->source().resolved(link);
    if (url.scheme() == QLatin1String(HelpUrlScheme)) {
        Page->setSource(url, QTextDocument::HtmlResource);
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
               url.scheme() == QLatin1String("mailto")) {
        // Web and mail addresses belong to the desktop's own programs. Other
        // kinds (files, programs) are not followed: a help page must not be
        // able to start anything.
        QDesktopServices::openUrl(url);
    }
}

// The recursion goes no deeper than the parser nests entries.
void HelpViewer::AddContentsItems(const std::vector<SitemapEntry>& entries,
                                  QTreeWidgetItem* parent) {
    for (const SitemapEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, entry.Name);
        item->setToolTip(0, entry.Name);
        item->setData(0, LocalRole, entry.Local);
        // The first item for a page stands for it; later ones are its sections.
        const QString key = PageKey(HelpUrl(entry.Local));
        if (!entry.Local.isEmpty() && !ItemsByPage.contains(key))
            ItemsByPage.insert(key, item);
        AddContentsItems(entry.Children, item);
    }
}

void HelpViewer::FillIndex(const std::vector<SitemapEntry>& entries) {
    for (const SitemapEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.Name, IndexList);
        item->setData(LocalRole, entry.Local);
        for (const SitemapEntry& child : entry.Children) {
            auto* sub = new QListWidgetItem(QStringLiteral("    ") + child.Name, IndexList);
            sub->setData(LocalRole, child.Local);
        }
    }
}

void HelpViewer::FilterIndex(const QString& text) {
    // Jump to the first keyword that starts with what has been typed, as the
    // index of a printed book is used.
    const QString wanted = text.trimmed();
    for (int row = 0; row < IndexList->count(); ++row) {
        QListWidgetItem* item = IndexList->item(row);
        if (item->text().startsWith(wanted, Qt::CaseInsensitive)) {
            IndexList->setCurrentItem(item);
            IndexList->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpViewer::PageChanged(const QUrl& url) {
    // A section chosen in the tree stays selected while its page is shown.
    const QString key = PageKey(url);
    const QTreeWidgetItem* current = ContentsTree->currentItem();
    if (current != nullptr && PageKey(HelpUrl(current->data(0, LocalRole).toString())) == key)
        return;
    if (QTreeWidgetItem* item = ItemsByPage.value(key))
        ContentsTree->setCurrentItem(item);
}
