// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Credentials.h"
#include "ExplainView.h"
#include "FileDialogs.h"
#include "GridHistory.h"
#include "GridPrinter.h"
#include "GridView.h"
#include "MainCommands.h"
#include "MainScreen.h"
#include "PuzzleSet.h"
#include "SolverEngine.h"
#include "StatusLabel.h"
#include "TemplateFiles.h"
#include "WindowZoom.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

class QProgressBar;
class RecentFiles;
class SendCommand;
class TAbout;
class THelpRouter;
class TSetup;

// The window's fixed texts.
inline constexpr char GridHint[] =
    QT_TRANSLATE_NOOP("TMain", "Enter values in grid; leave 0 for no initial value");

// The status label's place at 100% zoom.
inline constexpr QRect StatusPlace(174, 272, 64, 29);

// The main window: the grid, the toolbar, the menus, the status label and the
// progress bar. It owns the solver state (Engine) and runs every command.
class TMain : public QMainWindow {
    Q_OBJECT

public:
    // The mail templates in TemplateFolder(), or in templateFolder (ending in
    // a separator), as the tests keep them in a folder of their own.
    explicit TMain(QWidget* parent = nullptr);
    explicit TMain(const QString& templateFolder, QWidget* parent = nullptr);
    ~TMain() override;

    // The window's parts, for the commands built elsewhere and the tests.
    GridView* Grid() const { return CellGrid; }
    StatusLabel* Label() const { return Label1; }
    QProgressBar* Progress() const { return ProgressBar1; }
    const MainCommands& Commands() const { return Actions; }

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

    // The givens and the result of the last Run or Solve Completely that
    // solved the grid; Print shows those givens in bold while the grid is
    // unchanged. Any other run and New clear it.
    std::optional<SolvedGrid> LastSolve;

    // Command handlers. The controls call them through RunCommand, which shows
    // an error that escapes a handler and lets the window go on.
    void ClearClick();              // New
    void LoadPuzzle1Click();        // Load Puzzle
    void NextPuzzle1Click();        // Next Puzzle
    void PreviousPuzzle1Click();    // Previous Puzzle
    void SavePuzzle1Click();        // Save Screen
    void PrintClick();              // Print
    void ExitClick();               // Exit
    void RunClick();                // Run
    void SolveCompletelyClick();    // Solve Completely
    void ToolButton4Click();        // Training
    void ToolButton6Click();        // Next step
    void HintClick();               // Hint
    void ApplyHintClick();          // Apply Hint
    void StepListClick();           // Steps (View menu)
    void CandidatesClick();         // Candidates (View menu)
    void SetupeMail1Click();        // Set up eMail
    void ToolButton9Click();        // Send eMail
    void SaveeMailText1Click();     // Save eMail Text
    void OpenInMailProgram1Click(); // Open in Mail Program
    void ToolButton11Click();       // Help
    void About1Click();             // About
    void CopyGridClick();           // Copy Grid
    void PasteGridClick();          // Paste Grid
    void UndoClick();               // Undo
    void RedoClick();               // Redo
    void HighlightPeersClick();     // Highlight Row, Column and Block
    void ZoomInClick();             // Zoom In
    void ZoomOutClick();            // Zoom Out
    void ActualSizeClick();         // Actual Size

    // Runs a command; an error that escapes it is shown in the error box. A
    // command that changed the grid is one undo step, named step.
    using Handler = void (TMain::*)();
    void RunCommand(Handler handler, const QString& step = {});
    void RunCommand(const std::function<void()>& command, const QString& step = {});

    // The grid's undo history; every change of the grid is a step of it.
    GridHistory& History() { return *Steps; }
    // The grid and its givens as shown now.
    GridState ShownState() const;
    // Puts a state of the history on screen, as New then the digits would.
    void ShowState(const GridState& state);

    // The grid and its history, saved when the program ends and put back at
    // the next start. Restoring shows the grid; a file that is no saved
    // session is reported on standard error and leaves the window as it is.
    void SaveSessionTo(const QString& path) const;
    void RestoreSessionFrom(const QString& path);

    // The zoom, the shading and the recent files from the settings file, as
    // the program starts; each change is kept there at once.
    void LoadPreferences();
    int ZoomPercent() const { return Zoom.Percent(); }
    void SetZoom(int percent);
    RecentFiles& Recent() const { return *RecentList; }
    // File > Open Recent: a file that is gone is reported and taken off.
    void OpenRecentFile(const QString& path);

    // Loads a puzzle file as Load Puzzle loads the one chosen in its dialog,
    // as a command of its own: for a file dropped on the window or named on
    // the command line. A file that cannot be read leaves the cells as they
    // are.
    void OpenPuzzleFile(const QByteArray& nativePath);
    // New, then the digits into the cells, then the cells read. Every command
    // that replaces the grid with a puzzle (Load Puzzle, Paste Grid, a drop,
    // Next Puzzle, Previous Puzzle, a file named on the command line) comes
    // through here.
    void ShowPuzzle(const Digits& digits);
    // Takes the puzzles as the collection that Next Puzzle and Previous
    // Puzzle walk and shows the first; of several, says which is shown, how
    // to reach the others and how many lines held no puzzle.
    void ShowPuzzles(PuzzleSource source);
    // The puzzles last loaded, pasted or dropped.
    const PuzzleSet& Collection() const { return Puzzles; }

    // The error box, or nothing once the window has been asked to close.
    void ShowError(const QString& text);
    // True while a command runs; a training pause keeps its command running.
    bool CommandRunning() const { return CommandDepth > 0; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A file dropped on the window loads; dropped text is pasted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* CreateClientArea();
    QProgressBar* CreateProgressBar();
    QWidget* CreateToolBar();
    void BuildFilePaths(const QString& templateFolder);
    void RestoreFocus(QWidget* focused);
    // The title names the file, and the place in its collection, while the
    // grid still shows every given of the puzzle taken from it.
    void UpdateTitle();
    // Next Puzzle and Previous Puzzle enabled where there is a puzzle to go to.
    void ShowCollectionState();
    // A command met a cell left empty: the cell's own message and the status
    // label as it was before the command. Returns the cell, which gets the
    // focus.
    QWidget* ReportEmptyCell(const StatusLabel::State& label);

    PuzzleSet Puzzles;
    // Undo and Redo are enabled while the history has a step for them and
    // no command runs.
    void UpdateUndoCommands();
    void MarkGivens(bool ranToAnEnd);
    void CreateRecentFiles();
    void StorePreference(const QString& key, const QVariant& value);

    int CommandDepth = 0;
    bool CloseRequested = false;
    bool Centred = false;

    // The parts are made in this order, before the solver that reaches them.
    QWidget* Client = CreateClientArea();
    GridView* CellGrid = new GridView(Client);
    StatusLabel* Label1 = new StatusLabel(Client, StatusPlace);
    QProgressBar* ProgressBar1 = CreateProgressBar();
    QWidget* ToolBar1 = CreateToolBar();
    MainCommands Actions = CreateCommands(*this, *ToolBar1);
    GridHistory* Steps =
        new GridHistory([this](const GridState& state) { ShowState(state); }, this);
    WindowZoom Zoom{*Client};
    RecentFiles* RecentList = nullptr;

public:
    // The solver state and operations; they reach the widgets through Screen.
    MainScreen SolverScreen{{*CellGrid, *Label1, *ProgressBar1, Actions, *this,
                             [this](const QString& text) { ShowError(text); }}};
    SolverEngine Engine{SolverScreen};
    // The explanations: step list, marks, candidates and hints.
    ExplainView* Explain = new ExplainView(*this, *CellGrid, Engine);
};
