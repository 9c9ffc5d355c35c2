// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChmArchive.h"
#include "SitemapFile.h"

#include <QHash>
#include <QMainWindow>
#include <QUrl>

class HelpBrowser;
class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The help window: a contents tree and an index beside the page, with back,
// forward and the title page on its toolbar. It reads everything from one
// compiled HTML help file. Not modal; closing it only hides it.
class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Opens the help file and fills the contents and the index. When the file
    // cannot be read or is damaged, the window says so, naming the file, and
    // false is returned.
    bool OpenFile(const QString& fileName);
    bool IsFileOpen() const { return Archive.IsOpen(); }
    QString FileName() const { return RequestedFileName; }

    // Shows the title page, the help file's default topic.
    void ShowContents();
    // Shows a page given relative to the help file's root ("status.html#label").
    void ShowPage(const QString& local);

private:
    void ShowError(const QString& text);
    void FollowLink(const QUrl& link);
    void AddContentsItems(const std::vector<SitemapEntry>& entries, QTreeWidgetItem* parent);
    void FillIndex(const std::vector<SitemapEntry>& entries);
    void FilterIndex(const QString& text);
    void PageChanged(const QUrl& url);

    ChmArchive Archive;
    QString RequestedFileName;
    QString TitlePage;

    HelpBrowser* Page = nullptr;
    QTabWidget* Navigation = nullptr;
    QTreeWidget* ContentsTree = nullptr;
    QLineEdit* IndexFilter = nullptr;
    QListWidget* IndexList = nullptr;
    QAction* BackAction = nullptr;
    QAction* ForwardAction = nullptr;
    QAction* HomeAction = nullptr;
    // Contents items by the page they open without its anchor, to show where
    // the current page stands in the contents.
    QHash<QString, QTreeWidgetItem*> ItemsByPage;
};
