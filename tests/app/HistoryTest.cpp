// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and Redo over every change of the grid, and the grid with its history
// kept from one run to the next.
#include "DigitsText.h"
#include "MainForm.h"
#include "PuzzleLine.h"
#include "SessionFile.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using HistoryTest = ShownWindowTest;

// Turns each '.' of a puzzle line into '0' and leaves every other character alone, so "53..7"
// becomes "53007". The length stays the same, which lets callers index the result by cell.
std::string PuzzleText(const std::string& puzzle) {
    std::string line = puzzle;
    for (char& c : line)
        if (c == '.')
            c = '0';
    return line;
}

// Sends a key press to the cell instead of setting its text, so the digit takes the same path as a
// user's typing and becomes a history step of its own.
void TypeInto(TMain& window, int cell, char digit) {
    DigitCell* edit = window.Grid()->Cell(cell);
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, digit);
}

// A puzzle typed as one step, as the history would have seen it typed.
void TypePuzzle(TMain& window, const std::string& puzzle) {
    EnterPuzzle(window, puzzle);
    // Record takes the state as it is after the change, so it has to follow EnterPuzzle. Without
    // this step, the second Undo in the command test would have no typed puzzle to take away.
    window.History().Record(window.ShownState(), "Typing");
}

// Name serves twice: it labels a failure and is also the step name expected after "&Undo ". Run
// takes the window as an argument because a new one is opened for each row.
struct CommandRow {
    const char* Name;
    std::function<void(TMain&)> Run;
};

// Each command changes the grid from a typed puzzle; Undo gives the puzzle
// back exactly and Redo the command's result.
TEST_F(HistoryTest, EachCommandIsOneStepThatUndoAndRedoWalk) {
    // The folder is deleted with this object, so it has to live until the Open row has read the
    // file.
    QTemporaryDir folder;
    const QString file = folder.filePath("puzzle.txt");
    {
        // The inner scope closes the file, and so flushes it, before any command opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        std::string text;
        // Writes nine lines of digits, each digit followed by a space and each line ended by CR
        // LF. The cell index is row * 9 + column, so row 2, column 3 takes character 21.
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column)
                text += std::string(1, PuzzleText(PropagationSolves)[row * 9 + column]) + " ";
            text += "\r\n";
        }
        out.write(text.c_str());
    }
    const CommandRow rows[] = {
        {"Typing", [](TMain& w) { TypeInto(w, 0, '7'); }},
        {"New", [](TMain& w) { w.Commands().New1->trigger(); }},
        {"Paste Grid",
         [](TMain& w) {
             QGuiApplication::clipboard()->setText(QString::fromStdString(PropagationSolves));
             w.Commands().PasteGrid1->trigger();
         }},
        {"Open", [&file](TMain& w) { w.OpenPuzzleFile(QFile::encodeName(file)); }},
        {"Go", [](TMain& w) { w.Commands().Run2->trigger(); }},
        {"Solve Completely", [](TMain& w) { w.Commands().SolveCompletely1->trigger(); }},
    };
    for (const CommandRow& row : rows) {
        // A new window for each row keeps the history down to two steps, the typed puzzle and the
        // command, which the Undo count at the end relies on.
        OpenWindow();
        TypePuzzle(*Main, ThreeSweeps);
        const std::string before = ShownCells(*Main);
        row.Run(*Main);
        const std::string after = ShownCells(*Main);
        // Stops here if the command changed nothing, since the Undo checks below would then say
        // nothing about it.
        ASSERT_NE(after, before) << row.Name;
        EXPECT_TRUE(Main->Commands().Undo1->isEnabled()) << row.Name;
        EXPECT_EQ(Main->Commands().Undo1->text(), QStringLiteral("&Undo %1").arg(row.Name));

        Main->Commands().Undo1->trigger();
        EXPECT_EQ(ShownCells(*Main), before) << row.Name;
        // The marks are checked apart from the digits: a command such as Go also marks givens, and
        // Undo has to take those away too.
        EXPECT_EQ(Main->Grid()->Givens(), Digits{}) << row.Name;
        Main->Commands().Redo1->trigger();
        EXPECT_EQ(ShownCells(*Main), after) << row.Name;
        // The puzzle typed before the command is a step of its own.
        Main->Commands().Undo1->trigger();
        // The Redo above put the command back, so the first Undo removes the command again and
        // this one removes the puzzle, leaving 81 zeros.
        Main->Commands().Undo1->trigger();
        EXPECT_EQ(ShownCells(*Main), std::string(81, '0')) << row.Name;
        EXPECT_FALSE(Main->Commands().Undo1->isEnabled()) << row.Name;
    }
}

TEST_F(HistoryTest, RedoAfterRunBringsBackTheGivensMarked) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Commands().Run2->trigger();
    const Digits givens = Main->Grid()->Givens();
    // Only the digits of the puzzle count as givens, not those the Run filled in.
    EXPECT_EQ(givens, LineDigits(ThreeSweeps));
    EXPECT_TRUE(Main->Grid()->Cell(2)->Look().Given);
    Main->Commands().Undo1->trigger();
    EXPECT_FALSE(Main->Grid()->Cell(2)->Look().Given);
    Main->Commands().Redo1->trigger();
    EXPECT_EQ(Main->Grid()->Givens(), givens);
    // A digit typed afterwards ends the result: the marks go, one step.
    TypeInto(*Main, 0, '0');
    EXPECT_EQ(Main->Grid()->Givens(), Digits{});
    // One Undo restores the marks together with the digit, so a step has to carry both.
    Main->Commands().Undo1->trigger();
    EXPECT_EQ(Main->Grid()->Givens(), givens);
}

TEST_F(HistoryTest, UndoInTheMiddleThenANewChangeDropsWhatWasUndone) {
    TypeInto(*Main, 0, '1');
    TypeInto(*Main, 1, '2');
    TypeInto(*Main, 2, '3');
    EXPECT_EQ(Main->History().Stack().count(), 3);
    // The shortcuts go to a cell, yet must walk the history of the whole grid: the second Ctrl+Z
    // in cell 2 takes back the digit of cell 1, from "120" to "100".
    QTest::keyClick(Main->Grid()->Cell(2), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main).substr(0, 3), "120");
    QTest::keyClick(Main->Grid()->Cell(2), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main).substr(0, 3), "100");
    QTest::keyClick(Main->Grid()->Cell(2), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main).substr(0, 3), "120");
    // Ctrl+Shift+Z is a second shortcut for Redo beside Ctrl+Y.
    QTest::keyClick(Main->Grid()->Cell(2), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ShownCells(*Main).substr(0, 3), "123");
    Main->Commands().Undo1->trigger();
    TypeInto(*Main, 5, '9');
    // The undone '3' was the only step left to redo; typing the 9 in cell 5 drops it.
    EXPECT_FALSE(Main->Commands().Redo1->isEnabled());
    EXPECT_EQ(ShownCells(*Main).substr(0, 6), "120009");
    Main->Commands().Undo1->trigger();
    EXPECT_EQ(ShownCells(*Main).substr(0, 6), "120000");
}

// During a training pause the paused Run is still running: neither the
// commands nor the keys undo anything, and the whole Run is one step.
TEST_F(HistoryTest, UndoAndRedoAreDisabledWhileACommandRuns) {
    // Typing and undoing a digit gives Redo a step to offer before the puzzle goes in.
    TypeInto(*Main, 40, '5');
    Main->Commands().Undo1->trigger();
    EnterPuzzle(*Main, ThreeSweeps);
    const std::string before = ShownCells(*Main);
    Main->Commands().Training1->trigger();
    int pauses = 0;
    // The stepper has to exist before Run is triggered, because the trigger returns only after the
    // Run has ended and the pauses happen inside it.
    PauseStepper stepper([&](int) {
        ++pauses;
        EXPECT_FALSE(Main->Commands().Undo1->isEnabled());
        EXPECT_FALSE(Main->Commands().Redo1->isEnabled());
        const std::string shown = ShownCells(*Main);
        QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ShownCells(*Main), shown);
        Main->Commands().ToolButton6->click();
    });
    Main->Commands().Run2->trigger();
    // Without a pause the checks in the lambda would never have run, and the test would pass for
    // nothing.
    ASSERT_GT(pauses, 0);
    EXPECT_TRUE(Main->Commands().Undo1->isEnabled());
    Main->Commands().Undo1->trigger();
    EXPECT_EQ(ShownCells(*Main), before);
}

TEST_F(HistoryTest, GridAndHistoryComeBackInTheNextWindow) {
    QTemporaryDir folder;
    // The "state" folder does not exist yet, so saving has to create it.
    const QString path = folder.filePath("state/session");
    TypeInto(*Main, 0, '4');
    TypeInto(*Main, 1, '5');
    // Saves with one step done and one undone, so both directions have to survive the restart.
    Main->Commands().Undo1->trigger();
    Main->SaveSessionTo(path);

    OpenWindow();
    Main->RestoreSessionFrom(path);
    EXPECT_EQ(ShownCells(*Main).substr(0, 2), "40");
    Main->Commands().Redo1->trigger();
    EXPECT_EQ(ShownCells(*Main).substr(0, 2), "45");
    Main->Commands().Undo1->trigger();
    Main->Commands().Undo1->trigger();
    EXPECT_EQ(ShownCells(*Main).substr(0, 2), "00");
    EXPECT_FALSE(Main->Commands().Undo1->isEnabled());
}

TEST_F(HistoryTest, AnUnreadableSessionIsIgnoredWithOneLineOnStandardError) {
    QTemporaryDir folder;
    const QString path = folder.filePath("session");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header is good, but the grid has 2 digits instead of 81 and the rest is absent.
    file.write("gridmere-session 1\nnow 12\n");
    file.close();
    EnterPuzzle(*Main, ThreeSweeps);
    const std::string before = ShownCells(*Main);
    // Both restores share one capture, so the single line counted below also shows that an absent
    // file prints nothing.
    testing::internal::CaptureStderr();
    Main->RestoreSessionFrom(path);
    Main->RestoreSessionFrom(folder.filePath("none")); // no file: nothing to say
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ShownCells(*Main), before);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find("is ignored"), std::string::npos) << error;
}

TEST(SessionFileTest, TextRoundTripsAndDamagedTextsAreRefused) {
    Session session;
    session.Now.Cells[0] = 4;
    // The steps join up: the first ends in the state where the second begins. With DoneCount 1
    // that state is also Now, and "New" is left to redo. The spaces in the name test that it is
    // read back whole.
    session.Steps.push_back({{}, session.Now, "Typing with spaces"});
    session.Steps.push_back({session.Now, {}, "New"});
    session.DoneCount = 1;
    const QByteArray text = SessionText(session);
    const SessionReadResult read = SessionOfText(text);
    // Has to stop on failure, because the lines below dereference Read.
    ASSERT_TRUE(read.Read) << read.Error.toStdString();
    EXPECT_EQ(read.Read->Now, session.Now);
    EXPECT_EQ(read.Read->DoneCount, 1);
    ASSERT_EQ(read.Read->Steps.size(), 2u);
    EXPECT_EQ(read.Read->Steps[0].Name, "Typing with spaces");
    EXPECT_EQ(read.Read->Steps[0].After, session.Now);

    const QByteArray grid(81, '0');
    // The rows are mostly good texts with a single fault. "done 1" is out of range because no step
    // follows, and the binary row passes its length because it starts with a null byte.
    const struct {
        const char* Name;
        QByteArray Text;
    } damaged[] = {
        {"empty", ""},
        {"other header", "gridmere-session 2\nnow " + grid + " " + grid + "\ndone 0\n"},
        {"no line end", "gridmere-session 1\nnow " + grid + " " + grid + "\ndone 0"},
        {"short grid", "gridmere-session 1\nnow 000 " + grid + "\ndone 0\n"},
        {"letter in grid",
         "gridmere-session 1\nnow " + grid + " " + QByteArray(80, '0') + "x\ndone 0\n"},
        {"done out of range", "gridmere-session 1\nnow " + grid + " " + grid + "\ndone 1\n"},
        {"negative done", "gridmere-session 1\nnow " + grid + " " + grid + "\ndone -1\n"},
        {"bad step",
         "gridmere-session 1\nnow " + grid + " " + grid + "\ndone 0\nstep " + grid + "\n"},
        {"binary", QByteArray("\0\xff\n", 3)},
    };
    for (const auto& row : damaged) {
        const SessionReadResult result = SessionOfText(row.Text);
        EXPECT_FALSE(result.Read) << row.Name;
        EXPECT_FALSE(result.Error.isEmpty()) << row.Name;
    }
}

} // namespace
