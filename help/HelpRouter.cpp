// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpRouter.h"

#include "HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

QString HelpFileFor(const QString& executableFolder) {
    const QString name = QStringLiteral("Gridmere.chm");
    const QString beside = executableFolder + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString shared =
        QDir::cleanPath(executableFolder + QStringLiteral("../share/gridmere/") + name);
    return QFileInfo::exists(shared) ? shared : beside;
}

THelpRouter::THelpRouter(QObject* parent) : QObject(parent) {}

THelpRouter::~THelpRouter() {
    delete Window.data();
}

bool THelpRouter::HelpContent() {
    if (!ServesHtmlHelp()) {
        return false;
    }
    HelpViewer* viewer = WindowAbove(QApplication::activeModalWidget());
    // The file is opened afresh unless it is already open, so a help file
    // installed or repaired while the program runs is found at the next request.
    const bool shown =
        (viewer->IsFileOpen() && viewer->FileName() == HelpFile) || viewer->OpenFile(HelpFile);
    if (shown) {
        viewer->ShowContents();
    }
    viewer->setWindowState(viewer->windowState() & ~Qt::WindowMinimized);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return shown;
}

bool THelpRouter::ServesHtmlHelp() const {
    switch (Type) {
    case THelpType::htHTMLhelp:
        return true;
    case THelpType::htMixedMode:
        return QFileInfo(HelpFile).suffix().compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0;
    case THelpType::htWinhelp:
        break;
    }
    return false;
}

// A modal window (the mail set-up window) blocks every window that is not its
// own, so the help window asked for from it becomes its child window; asked
// for again with no modal window open, it stands on its own again. Either way
// it stays a separate, non-modal window and keeps its place and its pages.
HelpViewer* THelpRouter::WindowAbove(QWidget* modal) {
    if (Window == nullptr) {
        Window = new HelpViewer(modal);
    } else if (Window->parentWidget() != modal && Window != modal) {
        const QRect geometry = Window->geometry();
        Window->setParent(modal, Window->windowFlags());
        Window->setGeometry(geometry);
    }
    return Window;
}
