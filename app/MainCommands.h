// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;
class QMenu;
class QToolButton;
class QWidget;
class TMain;

// The main window's commands: one action each, placed in its menu and on its
// toolbar button, so a button and its menu item are one object and share
// their enabled and checked states. The names are the window's: New1 is the
// New item of the File menu, ToolButton1 its button (the buttons' numbers
// are not their places on the toolbar).
struct MainCommands {
    QMenu* File1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Run1 = nullptr;
    QMenu* Mail1 = nullptr;
    QMenu* Help1 = nullptr;

    QAction* New1 = nullptr;
    QAction* LoadPuzzle1 = nullptr;
    QAction* NextPuzzle1 = nullptr;     // enabled while the collection has a next puzzle
    QAction* PreviousPuzzle1 = nullptr; // and a previous one
    QAction* SavePuzzle1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* CopyGrid1 = nullptr;
    QAction* PasteGrid1 = nullptr;
    QAction* StepList1 = nullptr;       // shows or hides the step list panel
    QAction* Candidates1 = nullptr;     // candidates in the empty cells
    QAction* HighlightPeers1 = nullptr; // checked while the focused cell's peers are shaded
    QAction* ZoomIn1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* ActualSize1 = nullptr;
    QAction* Run2 = nullptr;
    QAction* SolveCompletely1 = nullptr;
    QAction* Training1 = nullptr;
    QAction* Hint1 = nullptr;
    QAction* ApplyHint1 = nullptr;
    QAction* NextStep1 = nullptr; // on the toolbar only
    QAction* SetupeMail1 = nullptr;
    QAction* SendeMail1 = nullptr;
    QAction* SaveeMailText1 = nullptr;
    QAction* OpenInMailProgram1 = nullptr;
    QAction* Help2 = nullptr;
    QAction* About1 = nullptr;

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
};

// Builds every command from the one table of them: the menus in the window's
// menu bar, the buttons on the toolbar. Each action runs its handler through
// TMain::RunCommand.
MainCommands CreateCommands(TMain& window, QWidget& toolBar);
