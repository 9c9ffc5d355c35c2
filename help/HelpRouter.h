// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HelpViewer.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The help file of a program whose executable lies in executableFolder (which
// ends in a separator): Gridmere.chm beside it, as in a build tree or a copy
// kept in one folder, else in ../share/gridmere/ as installed under a prefix
// (/usr/games and /usr/share/gridmere). When neither exists, the path beside
// the executable, so the Help command names the file it looked for.
QString HelpFileFor(const QString& executableFolder);

// The kinds of help file a router serves. Only compiled HTML help exists on
// this system; WinHelp files have no viewer here.
enum class THelpType { htWinhelp, htHTMLhelp, htMixedMode };

// Routes the program's help requests to the help window. The main window owns
// one router, points it at the help file at start-up, and every Help command
// of the program asks it to show the contents. The router keeps one help
// window for the whole program.
class THelpRouter : public QObject {
    Q_OBJECT
public:
    explicit THelpRouter(QObject* parent = nullptr);
    ~THelpRouter() override;

    QString Helpfile() const { return HelpFile; }
    void SetHelpfile(const QString& fileName) { HelpFile = fileName; }
    THelpType HelpType() const { return Type; }
    void SetHelpType(THelpType type) { Type = type; }
    // Settings of context-sensitive pop-up help, which the program does not
    // use; they are kept as set.
    QString CHMPopupTopics() const { return PopupTopics; }
    void SetCHMPopupTopics(const QString& fileName) { PopupTopics = fileName; }
    bool ValidateID() const { return ValidateIds; }
    void SetValidateID(bool validate) { ValidateIds = validate; }

    // Shows the title page of the help file in the help window, opening the
    // window or bringing it to the front. When the file cannot be read, the
    // window says why. Returns true when the contents are shown.
    bool HelpContent();

    // The help window, once a request has opened it.
    HelpViewer* Viewer() const { return Window; }

private:
    bool ServesHtmlHelp() const;
    HelpViewer* WindowAbove(QWidget* modal);

    QString HelpFile;
    THelpType Type = THelpType::htWinhelp;
    QString PopupTopics = QStringLiteral("CSHelp.txt");
    bool ValidateIds = false;
    QPointer<HelpViewer> Window;
};
