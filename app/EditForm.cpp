// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditForm.h"

#include "CentreOnScreen.h"
#include "Credentials.h"
#include "ErrorBox.h"
#include "MailHeader.h"
#include "MailText.h"
#include "Version.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Shows each character of a password as an asterisk, whatever the style's own choice.
class AsteriskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLineEdit* AddField(QWidget* panel, int x, int y, int width, const QString& hint) {
    auto* field = new QLineEdit(panel);
    field->setGeometry(x, y, width, 21);
    field->setToolTip(hint);
    return field;
}

// A label placed at (x, y). When it names a field, it also gives the field
// its accessible name, the label's text without the colon, which a screen
// reader says on entering the field.
QLabel* AddLabel(QWidget* panel, int x, int y, const QString& text, QWidget* field = nullptr) {
    auto* label = new QLabel(text, panel);
    label->move(x, y);
    label->adjustSize();
    if (field) {
        label->setBuddy(field);
        QString name = text.simplified();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        field->setAccessibleName(name);
    }
    return label;
}

} // namespace

TSetup::TSetup(TemplatePaths paths, CredentialStore& store, QWidget* parent)
    : QDialog(parent), Paths(std::move(paths)), Store(store) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(tr("%1 - Mail Setup").arg(QLatin1String(GridmereCaption)));
    // The labels are placed for a small font of 11 pixels.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    BuildCommands();
    BuildLayout();
}

void TSetup::BuildCommands() {
    QStyle* style = QApplication::style();
    auto command = [this](const QString& text, QKeySequence key, const QString& hint) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setToolTip(hint);
        addAction(action);
        return action;
    };
    NewHeader = command(tr("New &Header"), Qt::Key_F11, tr("Clear down header information"));
    NewText1 = command(tr("New &Text"), Qt::Key_F12, tr("Clear down text information"));
    Save1 = command(tr("&Save"), Qt::Key_F3, tr("Save eMail template"));
    Return1 = command(tr("&Return"), Qt::Key_F4, tr("Return to solver"));
    Help2 = command(tr("&Help"), Qt::Key_F9, tr("Help"));
    About1 = command(tr("&About"), Qt::Key_F10, QString());
    NewHeader->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    NewText1->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    Save1->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    Return1->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    Help2->setIcon(style->standardIcon(QStyle::SP_MessageBoxQuestion));

    connect(NewHeader, &QAction::triggered, this, &TSetup::NewHeaderClick);
    connect(NewText1, &QAction::triggered, this, &TSetup::NewText1Click);
    connect(Save1, &QAction::triggered, this, &TSetup::Save1Click);
    connect(Return1, &QAction::triggered, this, &TSetup::Return1Click);
    connect(Help2, &QAction::triggered, this, &TSetup::ToolButton6Click);
    connect(About1, &QAction::triggered, this, &TSetup::About1Click);

    MainMenu1 = new QMenuBar(this);
    QMenu* file = MainMenu1->addMenu(tr("&File"));
    file->addActions({NewHeader, NewText1, Save1, Return1});
    QMenu* help = MainMenu1->addMenu(tr("&Help"));
    help->addActions({Help2, About1});

    ToolBar1 = new QToolBar(this);
    ToolBar1->setFixedHeight(29);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->addActions({NewHeader, NewText1, Save1, Return1});
    ToolBar1->addSeparator();
    ToolBar1->addAction(Help2);
}

void TSetup::BuildLayout() {
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(116);
    MailHost = AddField(Panel1, 64, 4, 249, tr("Enter your mail host here"));
    UName = AddField(Panel1, 400, 4, 249, tr("Enter your username here (optional)"));
    UPass = AddField(Panel1, 400, 26, 249, tr("Enter your password here (optional)"));
    ToName = AddField(Panel1, 64, 48, 250, tr("Enter who you want the mail to go to here"));
    FromName = AddField(Panel1, 400, 48, 250, tr("Enter your mail address here"));
    Subject = AddField(Panel1, 64, 70, 585, tr("Enter the subject line here"));
    UPass->setEchoMode(QLineEdit::Password);
    auto* asterisks = new AsteriskStyle;
    asterisks->setParent(UPass);
    UPass->setStyle(asterisks);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setFixedHeight(205);
    Memo1->setToolTip(tr("Enter all the text before the solution here"));
    Panel2 = new QWidget(this);
    Panel2->setFixedHeight(23);
    Memo2 = new QPlainTextEdit(this);
    AddLabel(Panel1, 8, 6, tr("Mail Host:"), MailHost);
    AddLabel(Panel1, 336, 6, tr("User Name:"), UName);
    AddLabel(Panel1, 336, 28, tr("Password:"), UPass);
    AddLabel(Panel1, 8, 50, tr("To:"), ToName);
    AddLabel(Panel1, 336, 50, tr("From:"), FromName);
    AddLabel(Panel1, 8, 72, tr("Subject:"), Subject);
    AddLabel(Panel1, 8, 96, tr("Text of message before the  solution:"), Memo1);
    AddLabel(Panel2, 8, 4, tr("Text of message after the solution:"), Memo2);
    Memo2->setToolTip(tr("Enter all the text after the solution here"));
    for (QPlainTextEdit* memo : {Memo1, Memo2})
        memo->setTabChangesFocus(true); // Enter is a new line, Tab moves on

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);
    layout->addWidget(Panel1);
    layout->addWidget(Memo1);
    layout->addWidget(Panel2);
    layout->addWidget(Memo2, 1);
    setFixedSize(662, 578 + MainMenu1->sizeHint().height());

    QWidget* order[] = {MailHost, UName, UPass, ToName, FromName, Subject, Memo1, Memo2};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    for (QLineEdit* field : {MailHost, UName, UPass, ToName, FromName, Subject})
        connect(field, &QLineEdit::textChanged, this, &TSetup::MailHostChange);
    // A password read for another host or user is not this one's.
    for (QLineEdit* field : {MailHost, UName})
        connect(field, &QLineEdit::textChanged, this, &TSetup::StopPasswordRead);
    for (QPlainTextEdit* memo : {Memo1, Memo2})
        connect(memo, &QPlainTextEdit::textChanged, this, &TSetup::MailHostChange);
}

void TSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar, not shown by the program
    CentreOnScreen(*this, screen());
    FormShow();
}

void TSetup::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        StopPasswordRead(); // closed: a late answer has no field to fill
}

void TSetup::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the way Return does, asking first when there are edits.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Return1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSetup::FormShow() {
    StopPasswordRead();
    const std::optional<MailHeader> header = ReadMailHeaderFile(Paths.MailHeaderPath);
    if (!header)
        return;     // no header file: everything stays as it is
    Unsaved = true; // loading changes the fields; a finished load clears this
    MailHost->setText(header->MailHost);
    UName->setText(header->UserName);
    UPass->setText(header->Password);
    ToName->setText(header->Recipients);
    FromName->setText(header->Sender);
    Subject->setText(header->Subject);
    if (header->Password.isEmpty())
        StartPasswordRead(header->MailHost, header->UserName);
    if (!LoadText(Memo1, Paths.TextBeforePath) || !LoadText(Memo2, Paths.TextAfterPath))
        return;
    Unsaved = false;
}

// The keyring may wait for its unlock prompt: the window takes input
// meanwhile, and the password field shows that its value is coming.
void TSetup::StartPasswordRead(const QString& host, const QString& user) {
    auto* read = new QObject(this);
    PasswordRead = read;
    UPass->setReadOnly(true);
    UPass->setPlaceholderText(tr("Reading the keyring..."));
    Store.ReadPassword(host, user, read, [this, read](const QString& password) {
        if (read != PasswordRead)
            return;
        StopPasswordRead();
        PasswordArrived(password);
    });
}

// Filling the field is no edit of the user's.
void TSetup::PasswordArrived(const QString& password) {
    const bool unsaved = Unsaved;
    UPass->setText(password);
    Unsaved = unsaved;
}

void TSetup::StopPasswordRead() {
    if (!PasswordRead)
        return;
    PasswordRead->deleteLater(); // its answer, if any comes, goes with it
    PasswordRead = nullptr;
    UPass->setReadOnly(false);
    UPass->setPlaceholderText(QString());
}

void TSetup::MailHostChange() {
    Unsaved = true;
}

void TSetup::NewHeaderClick() {
    StopPasswordRead(); // the cleared password is the one to save
    for (QLineEdit* field : {MailHost, UName, UPass, ToName, FromName, Subject})
        field->clear();
    Unsaved = true;
}

void TSetup::NewText1Click() {
    Memo1->clear();
    Memo2->clear();
    Unsaved = true;
}

void TSetup::Save1Click() {
    const MailHeader header{MailHost->text(), UName->text(),    UPass->text(),
                            ToName->text(),   FromName->text(), Subject->text()};
    // Before the keyring has answered the field holds no password of the
    // user's: the entry stays as it is.
    if (!PasswordRead)
        StoreMailHeaderPassword(header, Store, this,
                                [this](const SaveResult& saved) { KeyringAnswered(saved); });
    const SaveResult file = WriteMailHeaderFile(Paths.MailHeaderPath, header);
    if (!SaveText(Memo1, Paths.TextBeforePath) || !SaveText(Memo2, Paths.TextAfterPath))
        return;
    if (!file.Saved()) {
        // The texts are saved; the header edits are still only in the window.
        ShowError(CannotCreate(Paths.MailHeaderPath, file.Reason));
        return;
    }
    Unsaved = false;
}

// The password held in memory is told once a run, not at every save.
void TSetup::KeyringAnswered(const SaveResult& saved) {
    if (saved.Kind != SaveKind::PasswordNotKept || KeyringFailureTold)
        return;
    KeyringFailureTold = true;
    ShowNotice(saved.Reason);
}

void TSetup::Return1Click() {
    if (Unsaved && !ConfirmAbandon(tr("Edits not saved. Press OK to abandon changes.")))
        return;
    accept();
}

void TSetup::ToolButton6Click() {
    emit HelpRequested();
}

void TSetup::About1Click() {
    emit AboutRequested();
}

// The text the message would be made of, so the window shows what is sent.
bool TSetup::LoadText(QPlainTextEdit* memo, const QString& path) {
    memo->clear();
    try {
        memo->setPlainText(QString::fromLocal8Bit(ReadTemplateText(path)));
    } catch (const TemplateFileError& error) {
        ShowError(tr("Cannot open file %1\n%2.").arg(QDir::toNativeSeparators(path), error.Reason));
        return false;
    }
    return true;
}

// The text as the area holds it, a final line end only when the text ends
// with one; the file is replaced whole or not at all.
bool TSetup::SaveText(const QPlainTextEdit* memo, const QString& path) {
    const SaveResult saved = WriteTemplateText(path, memo->toPlainText().toLocal8Bit());
    if (!saved.Saved())
        ShowError(CannotCreate(path, saved.Reason));
    return saved.Saved();
}

bool TSetup::ConfirmAbandon(const QString& text) {
    QMessageBox box(QMessageBox::Question, tr("Confirm"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void TSetup::ShowError(const QString& text) {
    ShowErrorBox(this, text);
}

void TSetup::ShowNotice(const QString& text) {
    QMessageBox::warning(this, QLatin1String(GridmereCaption), text);
}

QString TSetup::CannotCreate(const QString& path, const QString& reason) const {
    return tr("Cannot create file %1\n%2.").arg(QDir::toNativeSeparators(path), reason);
}
