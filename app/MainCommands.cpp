// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainCommands.h"

#include "MainForm.h"
#include "ToolIcons.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <optional>

namespace {

// The texts are the window's, in its translation context.
QString Translated(const char* text) {
    return QCoreApplication::translate("TMain", text);
}

enum class MenuPlace { File, Edit, View, Run, Mail, Help, None };

constexpr const char* MenuTitles[] = {
    QT_TRANSLATE_NOOP("TMain", "&File"), QT_TRANSLATE_NOOP("TMain", "&Edit"),
    QT_TRANSLATE_NOOP("TMain", "&View"), QT_TRANSLATE_NOOP("TMain", "&Run"),
    QT_TRANSLATE_NOOP("TMain", "&Mail"), QT_TRANSLATE_NOOP("TMain", "&Help")};
constexpr QMenu* MainCommands::*Menus[] = {&MainCommands::File1, &MainCommands::Edit1,
                                           &MainCommands::View1, &MainCommands::Run1,
                                           &MainCommands::Mail1, &MainCommands::Help1};

// A command's button on the toolbar.
struct ToolButtonPlace {
    QToolButton* MainCommands::*Button;
    const char* Name;
    int Position; // from the left, 0 first
    ToolPicture Picture;
    const char* Hint; // the button's tooltip; menus show no hints
};

struct CommandRow {
    QAction* MainCommands::*Item;
    const char* Name;
    MenuPlace Menu;
    const char* Caption; // none for a command without a menu item
    QKeyCombination Key; // a menu shortcut, so it works only while the item is enabled
    std::optional<ToolButtonPlace> Button;
    bool Checkable;
    TMain::Handler Handler;
    QKeyCombination SecondKey{}; // another key for the same command
};

// Every command in menu order; Next step has no menu item.
const CommandRow Commands[] = {
    {&MainCommands::New1, "New1", MenuPlace::File, QT_TRANSLATE_NOOP("TMain", "&New"), Qt::Key_F1,
     ToolButtonPlace{&MainCommands::ToolButton1, "ToolButton1", 0, ToolPicture::New,
                     QT_TRANSLATE_NOOP("TMain", "New: clear down the grid")},
     false, &TMain::ClearClick},
    {&MainCommands::LoadPuzzle1, "LoadPuzzle1", MenuPlace::File,
     QT_TRANSLATE_NOOP("TMain", "&Load Puzzle"), Qt::Key_F2,
     ToolButtonPlace{&MainCommands::ToolButton2, "ToolButton2", 1, ToolPicture::Load,
                     QT_TRANSLATE_NOOP("TMain", "Load puzzle")},
     false, &TMain::LoadPuzzle1Click},
    // Walk the puzzles of a collection; the keys of the cells and F1 to F11
    // stay as they are.
    {&MainCommands::NextPuzzle1, "NextPuzzle1", MenuPlace::File,
     QT_TRANSLATE_NOOP("TMain", "Nex&t Puzzle"), Qt::CTRL | Qt::Key_PageDown, std::nullopt, false,
     &TMain::NextPuzzle1Click},
    {&MainCommands::PreviousPuzzle1, "PreviousPuzzle1", MenuPlace::File,
     QT_TRANSLATE_NOOP("TMain", "Pre&vious Puzzle"), Qt::CTRL | Qt::Key_PageUp, std::nullopt, false,
     &TMain::PreviousPuzzle1Click},
    {&MainCommands::SavePuzzle1, "SavePuzzle1", MenuPlace::File,
     QT_TRANSLATE_NOOP("TMain", "&Save Screen"), Qt::Key_F3,
     ToolButtonPlace{&MainCommands::ToolButton3, "ToolButton3", 2, ToolPicture::Save,
                     QT_TRANSLATE_NOOP(
                         "TMain", "Save the grid you are seeing (could be a puzzle or solution)")},
     false, &TMain::SavePuzzle1Click},
    {&MainCommands::Print1, "Print1", MenuPlace::File, QT_TRANSLATE_NOOP("TMain", "&Print"),
     Qt::CTRL | Qt::Key_P, std::nullopt, false, &TMain::PrintClick},
    {&MainCommands::Exit1, "Exit1", MenuPlace::File, QT_TRANSLATE_NOOP("TMain", "&Exit"),
     Qt::Key_F4,
     ToolButtonPlace{&MainCommands::ToolButton13, "ToolButton13", 9, ToolPicture::Exit,
                     QT_TRANSLATE_NOOP("TMain", "Exit")},
     false, &TMain::ExitClick},
    // Enabled while the history has a step to undo or redo and no command runs.
    {&MainCommands::Undo1, "Undo1", MenuPlace::Edit, QT_TRANSLATE_NOOP("TMain", "&Undo"),
     Qt::CTRL | Qt::Key_Z, std::nullopt, false, &TMain::UndoClick},
    {&MainCommands::Redo1, "Redo1", MenuPlace::Edit, QT_TRANSLATE_NOOP("TMain", "&Redo"),
     Qt::CTRL | Qt::SHIFT | Qt::Key_Z, std::nullopt, false, &TMain::RedoClick,
     Qt::CTRL | Qt::Key_Y},
    {&MainCommands::CopyGrid1, "CopyGrid1", MenuPlace::Edit,
     QT_TRANSLATE_NOOP("TMain", "&Copy Grid"), Qt::CTRL | Qt::SHIFT | Qt::Key_C, std::nullopt,
     false, &TMain::CopyGridClick},
    {&MainCommands::PasteGrid1, "PasteGrid1", MenuPlace::Edit,
     QT_TRANSLATE_NOOP("TMain", "&Paste Grid"), Qt::CTRL | Qt::SHIFT | Qt::Key_V, std::nullopt,
     false, &TMain::PasteGridClick},
    // F1 to F11 keep their commands and the cells their editing keys: the
    // explanations take F12 with its modifiers.
    {&MainCommands::StepList1, "StepList1", MenuPlace::View, QT_TRANSLATE_NOOP("TMain", "&Steps"),
     Qt::CTRL | Qt::Key_F12, std::nullopt, true, &TMain::StepListClick},
    {&MainCommands::Candidates1, "Candidates1", MenuPlace::View,
     QT_TRANSLATE_NOOP("TMain", "&Candidates"), Qt::CTRL | Qt::SHIFT | Qt::Key_F12, std::nullopt,
     true, &TMain::CandidatesClick},
    {&MainCommands::HighlightPeers1,
     "HighlightPeers1",
     MenuPlace::View,
     QT_TRANSLATE_NOOP("TMain", "&Highlight Row, Column and Block"),
     {},
     std::nullopt,
     true,
     &TMain::HighlightPeersClick},
    {&MainCommands::ZoomIn1, "ZoomIn1", MenuPlace::View, QT_TRANSLATE_NOOP("TMain", "Zoom &In"),
     Qt::CTRL | Qt::Key_Plus, std::nullopt, false, &TMain::ZoomInClick, Qt::CTRL | Qt::Key_Equal},
    {&MainCommands::ZoomOut1, "ZoomOut1", MenuPlace::View, QT_TRANSLATE_NOOP("TMain", "Zoom &Out"),
     Qt::CTRL | Qt::Key_Minus, std::nullopt, false, &TMain::ZoomOutClick},
    {&MainCommands::ActualSize1, "ActualSize1", MenuPlace::View,
     QT_TRANSLATE_NOOP("TMain", "&Actual Size"), Qt::CTRL | Qt::Key_0, std::nullopt, false,
     &TMain::ActualSizeClick},
    {&MainCommands::Run2, "Run2", MenuPlace::Run, QT_TRANSLATE_NOOP("TMain", "&Go"), Qt::Key_F5,
     ToolButtonPlace{&MainCommands::ToolButton5, "ToolButton5", 3, ToolPicture::Run,
                     QT_TRANSLATE_NOOP("TMain", "Run the solver")},
     false, &TMain::RunClick},
    {&MainCommands::SolveCompletely1, "SolveCompletely1", MenuPlace::Run,
     QT_TRANSLATE_NOOP("TMain", "Solve &Completely"), Qt::SHIFT | Qt::Key_F5, std::nullopt, false,
     &TMain::SolveCompletelyClick},
    // Checked while training mode is on: the button stays down.
    {&MainCommands::Training1, "Training1", MenuPlace::Run, QT_TRANSLATE_NOOP("TMain", "&Training"),
     Qt::Key_F11,
     ToolButtonPlace{&MainCommands::ToolButton4, "ToolButton4", 7, ToolPicture::Training,
                     QT_TRANSLATE_NOOP("TMain", "Turn on or off training mode")},
     true, &TMain::ToolButton4Click},
    {&MainCommands::Hint1, "Hint1", MenuPlace::Run, QT_TRANSLATE_NOOP("TMain", "&Hint"),
     Qt::Key_F12, std::nullopt, false, &TMain::HintClick},
    {&MainCommands::ApplyHint1, "ApplyHint1", MenuPlace::Run,
     QT_TRANSLATE_NOOP("TMain", "&Apply Hint"), Qt::SHIFT | Qt::Key_F12, std::nullopt, false,
     &TMain::ApplyHintClick},
    {&MainCommands::NextStep1,
     "NextStep1",
     MenuPlace::None,
     nullptr,
     {},
     ToolButtonPlace{&MainCommands::ToolButton6, "ToolButton6", 10, ToolPicture::NextStep,
                     QT_TRANSLATE_NOOP("TMain", "Next step in training mode")},
     false,
     &TMain::ToolButton6Click},
    {&MainCommands::SetupeMail1, "SetupeMail1", MenuPlace::Mail,
     QT_TRANSLATE_NOOP("TMain", "Set &up eMail"), Qt::Key_F6,
     ToolButtonPlace{&MainCommands::ToolButton7, "ToolButton7", 4, ToolPicture::SetupMail,
                     QT_TRANSLATE_NOOP("TMain", "Set up the eMail templates")},
     false, &TMain::SetupeMail1Click},
    {&MainCommands::SendeMail1, "SendeMail1", MenuPlace::Mail,
     QT_TRANSLATE_NOOP("TMain", "Se&nd eMail"), Qt::Key_F7,
     ToolButtonPlace{&MainCommands::ToolButton9, "ToolButton9", 5, ToolPicture::SendMail,
                     QT_TRANSLATE_NOOP("TMain", "Send puzzle or solution as eMail")},
     false, &TMain::ToolButton9Click},
    {&MainCommands::SaveeMailText1, "SaveeMailText1", MenuPlace::Mail,
     QT_TRANSLATE_NOOP("TMain", "Sa&ve eMail Text"), Qt::Key_F8,
     ToolButtonPlace{&MainCommands::ToolButton8, "ToolButton8", 6, ToolPicture::SaveMailText,
                     QT_TRANSLATE_NOOP("TMain", "Create text message for use by external mailer")},
     false, &TMain::SaveeMailText1Click},
    // No function key: F1 to F11 keep their commands.
    {&MainCommands::OpenInMailProgram1,
     "OpenInMailProgram1",
     MenuPlace::Mail,
     QT_TRANSLATE_NOOP("TMain", "&Open in Mail Program"),
     {},
     std::nullopt,
     false,
     &TMain::OpenInMailProgram1Click},
    {&MainCommands::Help2, "Help2", MenuPlace::Help, QT_TRANSLATE_NOOP("TMain", "H&elp"),
     Qt::Key_F9,
     ToolButtonPlace{&MainCommands::ToolButton11, "ToolButton11", 8, ToolPicture::Help,
                     QT_TRANSLATE_NOOP("TMain", "Help")},
     false, &TMain::ToolButton11Click},
    {&MainCommands::About1, "About1", MenuPlace::Help, QT_TRANSLATE_NOOP("TMain", "&About"),
     Qt::Key_F10, std::nullopt, false, &TMain::About1Click},
};

constexpr int ToolButtonWidth = 23;
constexpr int ToolButtonHeight = 22;

QToolButton* CreateToolButton(QWidget& toolBar, const ToolButtonPlace& place, QAction* action) {
    action->setIcon(ToolIcon(place.Picture));
    action->setIconVisibleInMenu(false); // the menus show no pictures
    action->setToolTip(Translated(place.Hint));
    auto* button = new QToolButton(&toolBar);
    button->setObjectName(QLatin1String(place.Name));
    button->setGeometry(place.Position * ToolButtonWidth, (toolBar.height() - ToolButtonHeight) / 2,
                        ToolButtonWidth, ToolButtonHeight);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefaultAction(action);
    // The button shows its picture alone. The action would give it the menu
    // caption as its text, which screen readers would then read as its name
    // in place of its hint; every change of the action gives it back.
    button->setText(QString());
    QObject::connect(action, &QAction::changed, button, [button] { button->setText(QString()); });
    return button;
}

} // namespace

MainCommands CreateCommands(TMain& window, QWidget& toolBar) {
    MainCommands commands;
    // Six titles share the narrow window's width; tighter item margins keep
    // the longer German ones in the bar.
    window.menuBar()->setStyleSheet(QStringLiteral("QMenuBar::item { padding: 2px 2px; }"));
    for (int menu = 0; menu < int(std::size(Menus)); ++menu)
        commands.*Menus[menu] = window.menuBar()->addMenu(Translated(MenuTitles[menu]));

    for (const CommandRow& row : Commands) {
        // A menu item belongs to its menu; Next step to the window.
        QAction* action = nullptr;
        if (row.Menu == MenuPlace::None)
            action = new QAction(&window);
        else
            action = (commands.*Menus[int(row.Menu)])->addAction(Translated(row.Caption));
        action->setObjectName(QLatin1String(row.Name));
        if (row.SecondKey != QKeyCombination())
            action->setShortcuts({QKeySequence(row.Key), QKeySequence(row.SecondKey)});
        else if (row.Key != QKeyCombination())
            action->setShortcut(QKeySequence(row.Key));
        action->setCheckable(row.Checkable);
        // A command that changes the grid is one undo step, named by its caption.
        const QString step =
            row.Caption ? Translated(row.Caption).remove(QLatin1Char('&')) : QString();
        QObject::connect(
            action, &QAction::triggered, &window,
            [&window, handler = row.Handler, step] { window.RunCommand(handler, step); });
        commands.*row.Item = action;
    }
    // Made from left to right, the order in which screen readers list them.
    for (int position = 0; position < int(std::size(Commands)); ++position)
        for (const CommandRow& row : Commands)
            if (row.Button && row.Button->Position == position)
                commands.*(row.Button->Button) =
                    CreateToolButton(toolBar, *row.Button, commands.*row.Item);
    return commands;
}
