// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Credentials.h"
#include "DigitCell.h"
#include "FileDialogs.h"
#include "GridPrinter.h"
#include "MainScreen.h"
#include "SolverEngine.h"
#include "TemplateFiles.h"
#include "ToolIcons.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;
class SendCommand;
class TAbout;
class THelpRouter;
class TSetup;

// The window's fixed texts.
inline constexpr char GridHint[] =
    QT_TRANSLATE_NOOP("TMain", "Enter values in grid; leave 0 for no initial value");

// The main window: the 81 cells, the toolbar, the menus, the status label and
// the progress bar. It owns the solver state (Engine) and runs every command.
// Controls are public and named as in the window's layout, so the commands
// built elsewhere and the tests reach them by name.
class TMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // Cell index r * 9 + c holds Edit(r * 9 + c + 1).
    std::array<DigitCell*, CellCount> Cells{};
    std::array<QFrame*, 9> Bevels{};
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QWidget* ToolBar1 = nullptr;

    // Toolbar buttons from left to right (there are no numbers 10 and 12).
    QToolButton* ToolButton1 = nullptr;  // New
    QToolButton* ToolButton2 = nullptr;  // Load puzzle
    QToolButton* ToolButton3 = nullptr;  // Save screen
    QToolButton* ToolButton5 = nullptr;  // Run
    QToolButton* ToolButton7 = nullptr;  // Set up eMail
    QToolButton* ToolButton9 = nullptr;  // Send eMail
    QToolButton* ToolButton8 = nullptr;  // Save eMail text
    QToolButton* ToolButton4 = nullptr;  // Training
    QToolButton* ToolButton11 = nullptr; // Help
    QToolButton* ToolButton13 = nullptr; // Exit
    QToolButton* ToolButton6 = nullptr;  // Next step

    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Run1 = nullptr;
    QMenu* Mail1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* LoadPuzzle1 = nullptr;
    QAction* SavePuzzle1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* CopyGrid1 = nullptr;
    QAction* PasteGrid1 = nullptr;
    QAction* Run2 = nullptr;
    QAction* SolveCompletely1 = nullptr;
    QAction* Training1 = nullptr;
    QAction* SetupeMail1 = nullptr;
    QAction* SendeMail1 = nullptr;
    QAction* SaveeMailText1 = nullptr;
    QAction* OpenInMailProgram1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* About1 = nullptr;

    // Full paths of the help file beside the executable and of the three mail
    // templates (beside it too, unless that folder is read-only).
    QString HelpFilePath;
    TemplatePaths MailTemplates;

    FileDialogs Dialogs{this};
    // The mail password's store; it keeps the password for the run when no
    // keyring can be reached.
    CredentialStore MailCredentials;
    THelpRouter* HelpRouter1 = nullptr;
    // Sends in the background, so the window goes on during a send.
    SendCommand* MailSend = nullptr;

    // The mail set-up and About windows, made after this window by
    // CreateSecondaryWindows and kept hidden until their commands show them.
    TSetup* Setup = nullptr;
    TAbout* About = nullptr;
    void CreateSecondaryWindows();

    // The solver state and operations; they reach the widgets through Screen.
    MainScreen SolverScreen{*this};
    SolverEngine Engine{SolverScreen};

    // The givens and the result of the last Run or Solve Completely that
    // solved the grid; Print shows those givens in bold while the grid is
    // unchanged. Any other run and New clear it.
    std::optional<SolvedGrid> LastSolve;

    // Command handlers. The controls call them through RunCommand, which shows
    // an error that escapes a handler and lets the window go on.
    void ClearClick();              // New
    void LoadPuzzle1Click();        // Load Puzzle
    void SavePuzzle1Click();        // Save Screen
    void PrintClick();              // Print
    void ExitClick();               // Exit
    void RunClick();                // Run
    void SolveCompletelyClick();    // Solve Completely
    void ToolButton4Click();        // Training
    void ToolButton6Click();        // Next step
    void SetupeMail1Click();        // Set up eMail
    void ToolButton9Click();        // Send eMail
    void SaveeMailText1Click();     // Save eMail Text
    void OpenInMailProgram1Click(); // Open in Mail Program
    void ToolButton11Click();       // Help
    void About1Click();             // About
    void CopyGridClick();           // Copy Grid
    void PasteGridClick();          // Paste Grid

    using Handler = void (TMain::*)();
    void RunCommand(Handler handler);
    void RunCommand(const std::function<void()>& command);

    // Loads a puzzle file as Load Puzzle loads the one chosen in its dialog,
    // as a command of its own: for a file dropped on the window or named on
    // the command line. A file that cannot be read leaves the cells as they
    // are.
    void OpenPuzzleFile(const QString& path);
    // New, then the digits into the cells, then the cells read.
    void ShowPuzzle(const Digits& digits);

    // Sets the status label's caption and colour; the label grows to fit the
    // caption in the desktop's font, to the left when the client area ends.
    // Visibility and repainting are left alone.
    void SetStatus(const QString& caption, const QColor& colour);

    // The error box, or nothing once the window has been asked to close.
    void ShowError(const QString& text);
    // Training on: Next step enabled, both Exit controls disabled.
    void ShowTrainingState(bool trainingOn);

    // True while a command runs; a training pause keeps its command running.
    bool CommandRunning() const { return CommandDepth > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A file dropped on the window loads; dropped text is pasted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateGrid(QWidget* client);
    void CreateStatus(QWidget* client);
    void CreateToolBar(QWidget* client);
    void CreateMenus();
    QToolButton* AddToolButton(int position, ToolPicture picture, const char* hint,
                               Handler handler);
    QAction* AddMenuItem(QMenu* menu, const char* caption, QKeyCombination key, Handler handler);
    void BuildFilePaths();
    void RestoreFocus(QWidget* focused);

    int CommandDepth = 0;
    bool CloseRequested = false;
    bool Centred = false;
};
