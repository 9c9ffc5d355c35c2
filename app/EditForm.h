// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SaveResult.h"
#include "TemplateFiles.h"

#include <QDialog>
#include <QString>

class CredentialStore;
class QAction;
class QHideEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;
class QWidget;

// The mail set-up window: the six header values of s1.sys and the texts
// before (s2.sys) and after (s3.sys) the grid. Every showing reloads the three
// files; only Save writes them. The password comes from the keyring when it
// answers, and Save stores it there in the background: the window never
// waits for the keyring.
class TSetup : public QDialog {
    Q_OBJECT

public:
    TSetup(TemplatePaths paths, CredentialStore& store, QWidget* parent = nullptr);

    bool IsUnsaved() const { return Unsaved; }

    QToolBar* ToolBar1;
    QMenuBar* MainMenu1;
    QWidget* Panel1;
    QWidget* Panel2;
    QLineEdit* MailHost;
    QLineEdit* UName;
    QLineEdit* UPass;
    QLineEdit* ToName;
    QLineEdit* FromName;
    QLineEdit* Subject;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QAction* NewHeader;
    QAction* NewText1;
    QAction* Save1;
    QAction* Return1;
    QAction* Help2;
    QAction* About1;

signals:
    void HelpRequested();
    void AboutRequested();

public:
    void FormShow();
    void MailHostChange();
    void NewHeaderClick();
    void NewText1Click();
    void Save1Click();
    void Return1Click();
    void ToolButton6Click();
    void About1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void BuildCommands();
    bool LoadText(QPlainTextEdit* memo, const QString& path);
    bool SaveText(const QPlainTextEdit* memo, const QString& path);
    QString CannotCreate(const QString& path, const QString& reason) const;
    bool ConfirmAbandon(const QString& text); // true when the user chose OK
    void ShowError(const QString& text);
    void ShowNotice(const QString& text);
    void StartPasswordRead(const QString& host, const QString& user);
    void PasswordArrived(const QString& password);
    void StopPasswordRead();
    void KeyringAnswered(const SaveResult& saved);

    TemplatePaths Paths;
    CredentialStore& Store;
    bool Unsaved = false;            // edits not yet saved
    bool KeyringFailureTold = false; // the keyring refused a password and the user knows
    // While the keyring is read for the password field; deleting it drops
    // the answer. The field is read-only meanwhile.
    QObject* PasswordRead = nullptr;
};
