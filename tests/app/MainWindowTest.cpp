// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"
#include "PuzzleFile.h"
#include "StatusColours.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Propagation leaves cells open; one guess finishes it.
const std::string NeedsSearch =
    "7.81......4.52.........837...3.5271.....1...4..29.....8......4.91.7.......5..3...";

const QString Green = QStringLiteral("#008000");
const QString Blue = QStringLiteral("#0000ff");
const QString Red = QStringLiteral("#ff0000");

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main = std::make_unique<TMain>();
        Main->show();
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    }

    void TearDown() override {
        Main.reset();
        Modals.reset();
    }

    // Sends a key to the focused control, as a user's key press arrives.
    // A closed message box leaves no active window on the offscreen platform,
    // where no window manager gives the activation back.
    void Reactivate() {
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    }

    void Press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Main.get();
        QTest::keyClick(target, key);
    }

    QString Status() const {
        return Main->Label1->text() + " " +
               Main->Label1->palette().color(QPalette::WindowText).name();
    }

    std::unique_ptr<TMain> Main;
    std::unique_ptr<ModalAnswerer> Modals = std::make_unique<ModalAnswerer>();
    QStringList& Log = Modals->Log;
};

TEST_F(MainWindowTest, StartsWithZerosHiddenStatusAndTrainingOff) {
    EXPECT_EQ(Main->windowTitle(), "Gridmere V 1.3");
    EXPECT_EQ(ShownCells(*Main), std::string(81, '0'));
    EXPECT_FALSE(Main->Label1->isVisible());
    EXPECT_EQ(Main->ProgressBar1->value(), 0);
    EXPECT_EQ(Main->ProgressBar1->maximum(), 81);
    EXPECT_FALSE(Main->ToolButton6->isEnabled());
    EXPECT_TRUE(Main->ToolButton13->isEnabled());
    EXPECT_TRUE(Main->Exit1->isEnabled());
    EXPECT_FALSE(Main->Engine.TrainingMode);
    EXPECT_TRUE(Main->Engine.StepReleased);
    EXPECT_EQ(Main->minimumSize(), Main->maximumSize()) << "the window is not resizable";
}

TEST_F(MainWindowTest, FindsItsFilesBesideTheExecutableFromAnyWorkingDirectory) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
    TMain elsewhere;
    QDir::setCurrent(before);
    const QString dir = QCoreApplication::applicationDirPath() + '/';
    EXPECT_EQ(elsewhere.MailTemplates.MailHeaderPath, dir + "s1.sys");
    EXPECT_EQ(elsewhere.MailTemplates.TextBeforePath, dir + "s2.sys");
    EXPECT_EQ(elsewhere.MailTemplates.TextAfterPath, dir + "s3.sys");
    EXPECT_EQ(elsewhere.HelpFilePath, dir + "Gridmere.chm");
}

TEST_F(MainWindowTest, LaysOutCellsFramesAndToolbarInLogicalPixels) {
    struct CellPlace {
        int Cell, X, Y;
    };
    for (const CellPlace& place :
         {CellPlace{0, 14, 40}, CellPlace{2, 62, 40}, CellPlace{3, 94, 40}, CellPlace{9, 14, 64},
          CellPlace{30, 94, 120}, CellPlace{80, 222, 248}})
        EXPECT_EQ(Main->Cells[place.Cell]->geometry(), QRect(place.X, place.Y, 16, 21))
            << "cell " << place.Cell;
    EXPECT_EQ(Main->Cells[0]->objectName(), "Edit1");
    EXPECT_EQ(Main->Cells[80]->objectName(), "Edit81");
    EXPECT_EQ(Main->Bevels[0]->geometry(), QRect(6, 32, 81, 81));
    EXPECT_EQ(Main->Bevels[8]->geometry(), QRect(166, 192, 81, 81));
    EXPECT_EQ(Main->Label1->pos(), QPoint(174, 272));
    EXPECT_GE(Main->Label1->width(), Main->Label1->sizeHint().width()) << "Done! fits";
    EXPECT_EQ(Main->ProgressBar1->geometry(), QRect(8, 280, 153, 17));
    EXPECT_EQ(Main->centralWidget()->size(), QSize(253, 304));

    struct ButtonRow {
        QToolButton* Button;
        const char* Hint;
        bool Enabled;
    };
    const ButtonRow toolbar[] = {
        {Main->ToolButton1, "New: clear down the grid", true},
        {Main->ToolButton2, "Load puzzle", true},
        {Main->ToolButton3, "Save the grid you are seeing (could be a puzzle or solution)", true},
        {Main->ToolButton5, "Run the solver", true},
        {Main->ToolButton7, "Set up the eMail templates", true},
        {Main->ToolButton9, "Send puzzle or solution as eMail", true},
        {Main->ToolButton8, "Create text message for use by external mailer", true},
        {Main->ToolButton4, "Turn on or off training mode", true},
        {Main->ToolButton11, "Help", true},
        {Main->ToolButton13, "Exit", true},
        {Main->ToolButton6, "Next step in training mode", false},
    };
    int x = 0;
    for (const ButtonRow& row : toolbar) {
        EXPECT_EQ(row.Button->x(), x) << row.Hint;
        EXPECT_EQ(row.Button->toolTip(), row.Hint);
        EXPECT_EQ(row.Button->isEnabled(), row.Enabled) << row.Hint;
        EXPECT_FALSE(row.Button->icon().pixmap(16, 16).isNull()) << row.Hint;
        x += 23;
    }
}

TEST_F(MainWindowTest, ControlsWithoutHintShowTheWindowsHint) {
    struct HintRow {
        QWidget* Control;
        const char* Hint;
    };
    const HintRow rows[] = {
        {Main->Cells[10], GridHint},
        {Main->Bevels[4], GridHint},
        {Main->ProgressBar1, "This displays the progress of the analysis"},
    };
    for (const HintRow& row : rows) {
        QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), row.Control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(row.Control, &request);
        EXPECT_EQ(QToolTip::text(), row.Hint) << row.Control->objectName().toStdString();
        QToolTip::hideText();
    }
}

TEST_F(MainWindowTest, MenusHoldTheCommandsWithMnemonicsAndKeys) {
    struct MenuRow {
        QAction* Item;
        const char* Menu;
        const char* Caption;
        const char* Key;
    };
    const MenuRow rows[] = {
        {Main->New1, "&File", "&New", "F1"},
        {Main->LoadPuzzle1, "&File", "&Load Puzzle", "F2"},
        {Main->SavePuzzle1, "&File", "&Save Screen", "F3"},
        {Main->Print1, "&File", "&Print", "Ctrl+P"},
        {Main->Exit1, "&File", "&Exit", "F4"},
        {Main->CopyGrid1, "&Edit", "&Copy Grid", "Ctrl+Shift+C"},
        {Main->PasteGrid1, "&Edit", "&Paste Grid", "Ctrl+Shift+V"},
        {Main->Run2, "&Run", "&Go", "F5"},
        {Main->SolveCompletely1, "&Run", "Solve &Completely", "Shift+F5"},
        {Main->Training1, "&Run", "&Training", "F11"},
        {Main->SetupeMail1, "&Mail", "Set &up eMail", "F6"},
        {Main->SendeMail1, "&Mail", "Se&nd eMail", "F7"},
        {Main->SaveeMailText1, "&Mail", "Sa&ve eMail Text", "F8"},
        {Main->OpenInMailProgram1, "&Mail", "&Open in Mail Program", ""},
        {Main->Help2, "&Help", "H&elp", "F9"},
        {Main->About1, "&Help", "&About", "F10"},
    };
    QStringList menus;
    for (QAction* menu : Main->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Run", "&Mail", "&Help"}));
    for (const MenuRow& row : rows) {
        const auto* menu = qobject_cast<QMenu*>(row.Item->parent());
        ASSERT_NE(menu, nullptr) << row.Caption;
        EXPECT_EQ(menu->title(), row.Menu) << row.Caption;
        EXPECT_EQ(row.Item->text(), row.Caption);
        EXPECT_EQ(row.Item->shortcut().toString(), row.Key) << row.Caption;
    }
}

TEST_F(MainWindowTest, FunctionKeysReachTheirCommands) {
    struct KeyRow {
        Qt::Key Key;
        QAction* TMain::*Item;
        QString Shows; // what the command shows first, if anything
    };
    const KeyRow rows[] = {
        {Qt::Key_F1, &TMain::New1, {}},
        {Qt::Key_F2, &TMain::LoadPuzzle1, "dialog: QFileDialog"},
        {Qt::Key_F3, &TMain::SavePuzzle1, "dialog: QFileDialog"},
        {Qt::Key_F5, &TMain::Run2, {}},
        {Qt::Key_F6, &TMain::SetupeMail1, "dialog: TSetup"},
        // The default header names no mail host.
        {Qt::Key_F7, &TMain::SendeMail1,
         "box: Error sending mail: please check the\ntemplates and your header entries.\n"
         "No mail host is set."},
        {Qt::Key_F8, &TMain::SaveeMailText1, "dialog: QFileDialog"},
        {Qt::Key_F9, &TMain::Help2, {}},
        {Qt::Key_F10, &TMain::About1, "dialog: TAbout"},
        {Qt::Key_F11, &TMain::Training1, {}},
        {Qt::Key_F4, &TMain::Exit1, {}},
    };
    for (const KeyRow& row : rows) {
        SetUp();
        Log.clear();
        Main->Cells[40]->setFocus();
        QSignalSpy spy(Main.get()->*row.Item, &QAction::triggered);
        QSignalSpy help(Main->Help2, &QAction::triggered);
        Press(row.Key);
        const std::string key = QKeySequence(row.Key).toString().toStdString();
        EXPECT_EQ(spy.count(), 1) << key;
        if (row.Key != Qt::Key_F9) {
            EXPECT_EQ(help.count(), 0) << key;
        }
        EXPECT_EQ(Log.isEmpty() ? QString() : Log.first(), row.Shows) << key;
    }
}

TEST_F(MainWindowTest, F1ClearsTheGridAndF4Exits) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Cells[0]->setFocus();
    Press(Qt::Key_F5);
    ASSERT_EQ(Status(), "Done! " + Red);
    Press(Qt::Key_F1);
    EXPECT_EQ(ShownCells(*Main), std::string(81, '0'));
    EXPECT_FALSE(Main->Label1->isVisible());
    Press(Qt::Key_F4);
    EXPECT_FALSE(Main->isVisible());
    EXPECT_TRUE(Log.isEmpty()) << Log.join('\n').toStdString();
}

TEST_F(MainWindowTest, TabWalksTheGridRowByRow) {
    Main->Cells[8]->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[9]);
    Press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[8]);
    Main->Cells[80]->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[0]) << "toolbar and bar take no focus";
}

TEST_F(MainWindowTest, CellTakesOneDigitThatReplacesTheOldOne) {
    Main->Cells[0]->setFocus(Qt::TabFocusReason);
    QTest::qWait(1);
    QTest::keyClicks(Main->Cells[0], "x7");
    EXPECT_EQ(Main->Cells[0]->text(), "7");
    // Cut empties the cell; Escape brings back the digit it had on entry.
    QTest::keyClick(Main->Cells[0], Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Main->Cells[0]->text(), "");
    EXPECT_EQ(Main->Cells[0]->displayText(), "_");
    QTest::keyClick(Main->Cells[0], Qt::Key_Escape);
    EXPECT_EQ(Main->Cells[0]->text(), "0");
    // Delete, Backspace and Space show 0, the program's empty cell.
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space}) {
        QTest::keyClick(Main->Cells[0], Qt::Key_4);
        QTest::keyClick(Main->Cells[0], key);
        EXPECT_EQ(Main->Cells[0]->text(), "0") << QKeySequence(key).toString().toStdString();
    }
}

TEST_F(MainWindowTest, DigitTypedIntoTheFocusedCellReplacesItsDigitHoweverItWasEntered) {
    DigitCell* first = Main->Cells[0];
    // Clicked in the middle at start-up, and typed into at once.
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    QTest::keyClick(first, Qt::Key_5);
    EXPECT_EQ(first->text(), "5");
    // Clicked behind its digit, after the selection on entry has settled.
    QTest::qWait(5);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 2, first->height() / 2));
    QTest::keyClick(first, Qt::Key_6);
    QTest::keyClick(first, Qt::Key_7);
    EXPECT_EQ(first->text(), "7");
    EXPECT_EQ(QApplication::focusWidget(), first) << "typing leaves the focus where it is";

    // New rewrites the focused cell; it still takes a digit.
    Press(Qt::Key_F1);
    ASSERT_EQ(first->text(), "0");
    QTest::keyClick(first, Qt::Key_8);
    EXPECT_EQ(first->text(), "8");

    // So does Run.
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Cells[3]->setFocus();
    Press(Qt::Key_F5);
    ASSERT_EQ(Status(), "Done! " + Red);
    QTest::keyClick(Main->Cells[3], Qt::Key_9);
    EXPECT_EQ(Main->Cells[3]->text(), "9");
    // Keys with Ctrl or Alt are not digits for the cell.
    QTest::keyClick(Main->Cells[3], Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Main->Cells[3]->text(), "9");
}

TEST_F(MainWindowTest, FocusComesBackToTheCellAfterDialogsAndBoxes) {
    // Offscreen, as without a window manager, nothing reactivates a window
    // after a modal one closes: the window does it itself, so F5 right after
    // Load reaches the Run command.
    QTemporaryDir dir;
    const QString path = dir.filePath("puzzle.txt");
    Write(path, FormatPuzzleText(LineDigits(ThreeSweeps)));
    Main->Cells[10]->setFocus();
    Modals->Next<QFileDialog>([path](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    Press(Qt::Key_F2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Main.get(); }, 1000));
    std::string loaded = ThreeSweeps;
    std::replace(loaded.begin(), loaded.end(), '.', '0');
    EXPECT_EQ(ShownCells(*Main), loaded);
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[10]);
    Press(Qt::Key_F5);
    EXPECT_EQ(Status(), "Done! " + Red);

    // The zeros report of a run, a message box.
    EnterPuzzle(*Main, Contradictory);
    Press(Qt::Key_F5);
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Main.get(); }, 1000));
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[10]);
}

TEST_F(MainWindowTest, ArrowsHomeAndEndWalkTheGridAndStopAtItsEdges) {
    struct Step {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int From, To;
    };
    const Step steps[] = {
        {Qt::Key_Right, {}, 0, 1},
        {Qt::Key_Left, {}, 1, 0},
        {Qt::Key_Left, {}, 9, 9},
        {Qt::Key_Right, {}, 8, 8},
        {Qt::Key_Down, {}, 4, 13},
        {Qt::Key_Up, {}, 13, 4},
        {Qt::Key_Up, {}, 4, 4},
        {Qt::Key_Down, {}, 76, 76},
        {Qt::Key_Home, {}, 40, 36},
        {Qt::Key_End, {}, 40, 44},
        {Qt::Key_Home, Qt::ControlModifier, 40, 0},
        {Qt::Key_End, Qt::ControlModifier, 40, 80},
    };
    for (const Step& step : steps) {
        Main->Cells[step.From]->setFocus();
        QTest::keyClick(Main->Cells[step.From], step.Key, step.Modifiers);
        EXPECT_EQ(QApplication::focusWidget(), Main->Cells[step.To])
            << QKeySequence(step.Key | step.Modifiers).toString().toStdString() << " from "
            << step.From;
    }
    EXPECT_TRUE(Log.isEmpty()) << "walking the grid leaves no cell empty";
}

TEST_F(MainWindowTest, CellsTellScreenReadersTheirPlaceAndWhenTheyAreEmpty) {
    EXPECT_EQ(Main->Cells[0]->accessibleName(), "Row 1, column 1");
    EXPECT_EQ(Main->Cells[41]->accessibleName(), "Row 5, column 6");
    EXPECT_EQ(Main->Cells[41]->accessibleDescription(), "empty");
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Run2->trigger();
    for (const DigitCell* cell : Main->Cells)
        EXPECT_EQ(cell->accessibleDescription(), "") << cell->accessibleName().toStdString();
    Main->New1->trigger();
    EXPECT_EQ(Main->Cells[41]->accessibleDescription(), "empty");
}

TEST_F(MainWindowTest, StatusColoursStayReadableOnADarkTheme) {
    // The window's own colours on a light background; lighter ones, at 4.5:1
    // or better, on dark backgrounds as dark desktop themes paint them.
    EXPECT_EQ(StatusColourOn(StatusColour::Green, QColor("#efefef")), QColor(0, 128, 0));
    EXPECT_EQ(StatusColourOn(StatusColour::Red, QColor("#ffffff")), QColor(255, 0, 0));
    for (const char* dark : {"#000000", "#1e1e1e", "#353535", "#505050", "#707070"})
        for (const StatusColour colour :
             {StatusColour::Green, StatusColour::Blue, StatusColour::Red})
            EXPECT_GE(ContrastRatio(StatusColourOn(colour, QColor(dark)), QColor(dark)), 4.5)
                << dark << " " << static_cast<int>(colour);

    QPalette darkPalette = Main->palette();
    darkPalette.setColor(QPalette::Window, QColor("#353535"));
    darkPalette.setColor(QPalette::WindowText, Qt::white);
    Main->setPalette(darkPalette);
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Run2->trigger();
    EXPECT_GE(ContrastRatio(Main->Label1->palette().color(QPalette::WindowText), QColor("#353535")),
              4.5);
}

TEST_F(MainWindowTest, LeavingAnEmptiedCellReportsItAndKeepsTheFocus) {
    Main->Cells[4]->setFocus(Qt::TabFocusReason);
    QTest::qWait(1); // entering the cell selects its digit
    QTest::keyClick(Main->Cells[4], Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(Main->Cells[4]->text(), "");
    Press(Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log.size() == 1; }, 1000));
    EXPECT_EQ(Log[0], "box: " + EmptyCellMessage());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Main->focusWidget() == Main->Cells[4]; }, 1000));
    Reactivate();
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[4]);

    // A digit typed now lets the focus go.
    QTest::keyClick(Main->Cells[4], Qt::Key_3);
    Press(Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), Main->Cells[5]);
    EXPECT_EQ(Log.size(), 1);
}

TEST_F(MainWindowTest, NewClearsCellsGridsAndBarAndHidesStatus) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Run2->trigger();
    ASSERT_EQ(Main->ProgressBar1->value(), 81);
    Main->ToolButton1->click();
    EXPECT_EQ(ShownCells(*Main), std::string(81, '0'));
    EXPECT_EQ(Main->ProgressBar1->value(), 0);
    EXPECT_FALSE(Main->Label1->isVisible());
    EXPECT_EQ(Status(), "Done! " + Red) << "caption and colour stay";
    for (int cell = 0; cell < CellCount; ++cell) {
        EXPECT_EQ(Main->Engine.EnteredGrid[cell], DigitSet{}) << cell;
        EXPECT_EQ(Main->Engine.Levels[0].Grid[cell], DigitSet{}) << cell;
    }
    // A following run shows the label again.
    Main->Run2->trigger();
    EXPECT_TRUE(Main->Label1->isVisible());
    EXPECT_EQ(Status(), "Done! " + Red);
}

TEST_F(MainWindowTest, RunSolvedByPropagationGoesFromRunToDoneWithoutHunt) {
    StatusPaintRecorder painted(*Main, Log);
    EnterPuzzle(*Main, ThreeSweeps);
    Main->ToolButton5->click();
    EXPECT_EQ(Log, QStringList({"paint: Done! " + Red}));
    EXPECT_TRUE(Main->Label1->isVisible());
    EXPECT_EQ(Main->ProgressBar1->value(), 81);
    EXPECT_EQ(ShownCells(*Main), SolveInMemory(ThreeSweeps));
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), ThreeSweeps));
}

TEST_F(MainWindowTest, RunNeedingTheSearchShowsHuntThenDone) {
    StatusPaintRecorder painted(*Main, Log);
    EnterPuzzle(*Main, NeedsSearch);
    Main->Run2->trigger();
    EXPECT_EQ(Log, QStringList({"paint: Hunt " + Blue, "paint: Done! " + Red}));
    EXPECT_EQ(ShownCells(*Main), SolveInMemory(NeedsSearch));
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), NeedsSearch));
    EXPECT_EQ(Main->ProgressBar1->value(), 81);
    EXPECT_TRUE(Main->ProgressBar1->updatesEnabled()) << "the bar paints again after the run";
}

TEST_F(MainWindowTest, ResultWithZerosIsReportedAfterDone) {
    StatusPaintRecorder painted(*Main, Log);
    EnterPuzzle(*Main, Contradictory);
    Main->Run2->trigger();
    // "Done!" is on screen before the report comes up.
    const QString box = QStringLiteral("box: ") + ZerosReport;
    EXPECT_EQ(Log.count(box), 1);
    EXPECT_EQ(Log.indexOf("paint: Hunt " + Blue), 0);
    EXPECT_EQ(Log.indexOf("paint: Done! " + Red), 1);
    EXPECT_GT(Log.indexOf(box), 1);
    EXPECT_EQ(ShownCells(*Main), "123456789" + std::string(72, '0'));
}

TEST_F(MainWindowTest, DuplicatesAreReportedAndLeaveCellsBarAndTrainingAlone) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Run2->trigger();
    Main->ToolButton4->click();
    ASSERT_TRUE(Main->Engine.TrainingMode);

    std::string puzzle(81, '.');
    puzzle[0] = '5';
    puzzle[4] = '5';
    EnterPuzzle(*Main, puzzle);
    const std::string before = ShownCells(*Main);
    Main->Run2->trigger();
    EXPECT_EQ(Log, QStringList({"box: You have duplicates:\nNumber 5 in row 1;\n"
                                "Please correct before continuing."}));
    EXPECT_FALSE(Main->Label1->isVisible());
    EXPECT_EQ(ShownCells(*Main), before);
    EXPECT_EQ(Main->ProgressBar1->value(), 81);
    EXPECT_TRUE(Main->Engine.TrainingMode) << "no pause was made and training stays on";
    EXPECT_TRUE(Main->ToolButton6->isEnabled());
}

TEST_F(MainWindowTest, MailCommandsReadTheCellsBeforeTheTemplates) {
    // With both texts missing, a cell that is not a number is what the user
    // hears of, for Send and Save eMail Text alike, before any dialog.
    const TemplatePaths& paths = Main->MailTemplates;
    const QByteArray before = ReadAll(paths.TextBeforePath);
    const QByteArray after = ReadAll(paths.TextAfterPath);
    ASSERT_TRUE(QFile::remove(paths.TextBeforePath));
    ASSERT_TRUE(QFile::remove(paths.TextAfterPath));
    Main->Cells[5]->setText(QString());
    Main->SendeMail1->trigger();
    Main->SaveeMailText1->trigger();
    Write(paths.TextBeforePath, before);
    Write(paths.TextAfterPath, after);
    EXPECT_EQ(Log, QStringList({"box: '' is not a valid integer value",
                                "box: '' is not a valid integer value"}));
}

TEST_F(MainWindowTest, SolveCompletelyFinishesWhatRunLeavesWithZeros) {
    // A top95 puzzle that Run leaves with zeros; Shift+F5 solves it.
    const std::string puzzle =
        "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
    EnterPuzzle(*Main, puzzle);
    Main->ToolButton4->click(); // training on: the command never pauses and ends it
    Main->Cells[0]->setFocus();
    QTest::keyClick(Main->Cells[0], Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), puzzle)) << ShownCells(*Main);
    EXPECT_EQ(Status(), "Done! " + Red);
    EXPECT_TRUE(Main->Label1->isVisible());
    EXPECT_EQ(Main->ProgressBar1->value(), 81);
    EXPECT_FALSE(Main->Engine.TrainingMode);
    EXPECT_TRUE(Log.isEmpty()) << Log.join('\n').toStdString();
}

TEST_F(MainWindowTest, SolveCompletelyTellsOfSeveralSolutionsNoneAndDuplicates) {
    struct Row {
        const char* Name;
        std::string Puzzle;
        QString Box; // the one box shown
        bool Solved; // the cells show a solution, "Done!" in red
    };
    const Row rows[] = {
        {"empty grid", std::string(81, '.'),
         "box: This puzzle has more than one solution. One of them is shown.", true},
        // Row 1 holds 1 to 8, and column 9 a 9 further down: no digit is left
        // for the end of row 1.
        {"no solution", "12345678.........9" + std::string(63, '.'),
         "box: This puzzle has no solution.", false},
        {"duplicates", "5...5" + std::string(76, '.'),
         "box: You have duplicates:\nNumber 5 in row 1;\nPlease correct before continuing.", false},
    };
    for (const Row& row : rows) {
        Log.clear();
        EnterPuzzle(*Main, row.Puzzle);
        const std::string typed = ShownCells(*Main);
        Main->SolveCompletely1->trigger();
        EXPECT_EQ(Log, QStringList{row.Box}) << row.Name;
        if (row.Solved) {
            EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), row.Puzzle)) << row.Name;
            EXPECT_EQ(Status(), "Done! " + Red) << row.Name;
        } else {
            EXPECT_EQ(ShownCells(*Main), typed) << row.Name << ": the cells stay as typed";
            EXPECT_FALSE(Main->Label1->isVisible()) << row.Name;
        }
    }
}

TEST_F(MainWindowTest, EmptyCellStopsTheRunWithConversionErrorAndWindowGoesOn) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Cells[40]->setText(QString());
    Main->Cells[40]->setFocus();
    Press(Qt::Key_F5);
    EXPECT_EQ(Log, QStringList({"box: '' is not a valid integer value"}));
    EXPECT_TRUE(Main->Label1->isVisible());
    EXPECT_EQ(Status(), "Run " + Green);
    EXPECT_TRUE(Main->isVisible());

    // The window goes on: with the cell filled in, the next run solves.
    Main->Cells[40]->setText(QStringLiteral("0"));
    Reactivate();
    Press(Qt::Key_F5);
    EXPECT_EQ(Status(), "Done! " + Red);
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), ThreeSweeps));
}

// A snapshot taken at each training pause.
struct Pause {
    std::string Cells;
    int Progress;
    bool ProgressPainted;
    bool NextStepEnabled;
    bool ExitEnabled;
};

class TrainingTest : public MainWindowTest {
protected:
    Pause Snapshot() const {
        return {ShownCells(*Main), Main->ProgressBar1->value(),
                Main->ProgressBar1->updatesEnabled(), Main->ToolButton6->isEnabled(),
                Main->ToolButton13->isEnabled() || Main->Exit1->isEnabled()};
    }

    // Cells holding a digit 1 to 9.
    static int Filled(const std::string& cells) {
        return int(
            std::count_if(cells.begin(), cells.end(), [](char c) { return c >= '1' && c <= '9'; }));
    }

    // Runs the puzzle with a stepper that records a snapshot at each pause and
    // then does what step() says (by default presses Next step).
    std::vector<Pause> RunStepped(const std::string& puzzle,
                                  std::function<void(int)> step = nullptr) {
        EnterPuzzle(*Main, puzzle);
        std::vector<Pause> pauses;
        PauseStepper stepper([&](int tick) {
            pauses.push_back(Snapshot());
            if (step)
                step(tick);
            else
                Main->ToolButton6->click();
        });
        Main->ToolButton5->click();
        return pauses;
    }

    void ExpectTrainingEnded() {
        EXPECT_FALSE(Main->Engine.TrainingMode);
        EXPECT_TRUE(Main->Engine.StepReleased);
        EXPECT_FALSE(Main->ToolButton6->isEnabled());
        EXPECT_TRUE(Main->ToolButton13->isEnabled());
        EXPECT_TRUE(Main->Exit1->isEnabled());
        EXPECT_FALSE(Main->ToolButton4->isChecked());
        EXPECT_TRUE(Main->ProgressBar1->updatesEnabled());
    }
};

TEST_F(TrainingTest, TogglingSwitchesNextStepAndExit) {
    Main->ToolButton4->click();
    EXPECT_TRUE(Main->Engine.TrainingMode);
    EXPECT_FALSE(Main->Engine.StepReleased);
    EXPECT_TRUE(Main->ToolButton6->isEnabled());
    EXPECT_FALSE(Main->ToolButton13->isEnabled());
    EXPECT_FALSE(Main->Exit1->isEnabled());
    EXPECT_TRUE(Main->ToolButton4->isChecked());
    EXPECT_TRUE(Main->Training1->isChecked());
    Main->Training1->trigger();
    ExpectTrainingEnded();
}

TEST_F(TrainingTest, EachSweepOfTheGivensNeedsOneNextStep) {
    Main->ToolButton4->click();
    const std::vector<Pause> pauses = RunStepped(ThreeSweeps);
    ASSERT_EQ(pauses.size(), 3u);
    // The cells fill sweep by sweep; the third sweep finds nothing new.
    EXPECT_GT(Filled(pauses[0].Cells), Filled(ThreeSweeps));
    EXPECT_LT(Filled(pauses[0].Cells), 81);
    EXPECT_EQ(Filled(pauses[1].Cells), 81);
    EXPECT_EQ(pauses[2].Cells, pauses[1].Cells);
    // The bar shows the count of the sweep before the one just finished.
    EXPECT_EQ(pauses[0].Progress, 0);
    EXPECT_GT(pauses[1].Progress, 0);
    EXPECT_LT(pauses[1].Progress, 81);
    EXPECT_EQ(pauses[2].Progress, 81);
    for (const Pause& pause : pauses) {
        EXPECT_TRUE(pause.ProgressPainted);
        EXPECT_TRUE(pause.NextStepEnabled);
        EXPECT_FALSE(pause.ExitEnabled);
    }
    EXPECT_EQ(Status(), "Done! " + Red);
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), ThreeSweeps));
    ExpectTrainingEnded();
}

TEST_F(TrainingTest, ExitDoesNothingWhileTrainingIsOn) {
    Main->ToolButton4->click();
    Main->Cells[0]->setFocus();
    Press(Qt::Key_F4);
    Main->Exit1->trigger();
    Main->ToolButton13->click();
    Main->RunCommand(&TMain::ExitClick);
    EXPECT_TRUE(Main->isVisible());

    // Nor from inside a pause.
    const std::vector<Pause> pauses = RunStepped(ThreeSweeps, [this](int) {
        Press(Qt::Key_F4);
        Main->RunCommand(&TMain::ExitClick);
        Main->ToolButton6->click();
    });
    EXPECT_EQ(pauses.size(), 3u);
    EXPECT_TRUE(Main->isVisible());
    EXPECT_EQ(Status(), "Done! " + Red);
}

TEST_F(TrainingTest, NextStepPressedEarlyReleasesOnlyTheFirstPause) {
    Main->ToolButton4->click();
    // The latch holds one release, however often it is pressed.
    Main->ToolButton6->click();
    Main->ToolButton6->click();
    const std::vector<Pause> pauses = RunStepped(ThreeSweeps);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(Filled(pauses[0].Cells), 81) << "the first pause waited after the second sweep";
    EXPECT_GT(pauses[0].Progress, 0);
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), ThreeSweeps));
    ExpectTrainingEnded();
}

TEST_F(TrainingTest, TurningTrainingOffDuringAPauseRunsToTheEnd) {
    Main->ToolButton4->click();
    const std::vector<Pause> pauses =
        RunStepped(NeedsSearch, [this](int) { Main->ToolButton4->click(); });
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_EQ(Status(), "Done! " + Red);
    EXPECT_EQ(ShownCells(*Main), SolveInMemory(NeedsSearch));
    ExpectTrainingEnded();
}

TEST_F(TrainingTest, ClosingTheWindowDuringAPauseEndsTheRunAndCloses) {
    Main->ToolButton4->click();
    bool closedAtOnce = true;
    const std::vector<Pause> pauses =
        RunStepped(Contradictory, [&](int) { closedAtOnce = Main->close(); });
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_FALSE(closedAtOnce) << "the window waits for the run to end";
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(Main->Label1->text(), "Done!");
    EXPECT_TRUE(Log.isEmpty()) << "no zeros report on the way out";
    EXPECT_FALSE(Main->Engine.TrainingMode);
}

TEST_F(TrainingTest, RunStartedInsideAPauseRunsCompletelyAndReleasesIt) {
    Main->ToolButton4->click();
    int innerPauses = 0;
    const std::vector<Pause> pauses = RunStepped(ThreeSweeps, [&](int) {
        // The inner run pauses after each of its sweeps too; its end of
        // training then releases the outer pause.
        PauseStepper inner([&](int) { Main->ToolButton6->click(); });
        Main->Run2->trigger();
        innerPauses = inner.Ticks;
    });
    EXPECT_EQ(pauses.size(), 1u);
    EXPECT_EQ(innerPauses, 3);
    EXPECT_EQ(Status(), "Done! " + Red);
    EXPECT_TRUE(IsSolutionOf(ShownCells(*Main), ThreeSweeps));
    ExpectTrainingEnded();
}

} // namespace
