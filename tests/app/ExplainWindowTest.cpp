// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompleteSolver.h"
#include "MainForm.h"
#include "StepListPanel.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace {

using ExplainWindowTest = ShownWindowTest;

std::set<int> MarkedCells(const TMain& window) {
    std::set<int> cells;
    for (int cell = 0; cell < CellCount; ++cell)
        if (window.Grid()->Cell(cell)->Mark() != CellMark::None)
            cells.insert(cell);
    return cells;
}

// Each pause marks exactly the cells whose digit appeared in its sweep, lists
// their steps, and shows the engine's own candidates in the empty cells.
TEST_F(ExplainWindowTest, TrainingPausesMarkTheSweepsNewDigitsAndShowTheEnginesCandidates) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Commands().Candidates1->trigger();
    Main->Commands().ToolButton4->click();
    std::string before = ShownCells(*Main);
    int pauses = 0;
    PauseStepper stepper([&](int) {
        ++pauses;
        const std::string now = ShownCells(*Main);
        std::set<int> appeared;
        for (int cell = 0; cell < CellCount; ++cell)
            if (before[cell] != now[cell])
                appeared.insert(cell);
        EXPECT_EQ(MarkedCells(*Main), appeared) << "pause " << pauses;
        for (int cell = 0; cell < CellCount; ++cell)
            if (now[cell] == '0') {
                const std::optional<DigitSet> shown = Main->Grid()->Cell(cell)->Candidates();
                ASSERT_TRUE(shown);
                EXPECT_EQ(shown->Bits, Main->Engine.Levels[0].Grid[cell].Bits) << cell;
            }
        EXPECT_GE(Main->Explain->Panel()->List()->count(), int(appeared.size()));
        before = now;
        Main->Commands().ToolButton6->click();
    });
    Main->Commands().ToolButton5->click();
    EXPECT_EQ(pauses, 3);
    EXPECT_TRUE(MarkedCells(*Main).empty()) << "the run's end takes the pause's marks away";
    EXPECT_EQ(Main->Explain->Panel()->List()->item(0)->text(), "Sweep 1 of the rules");
}

// Selecting a line marks its cell with its rule's colour and the unit that
// forced it.
TEST_F(ExplainWindowTest, SelectingAStepMarksItsCellAndItsUnit) {
    EnterPuzzle(*Main, ThreeSweeps);
    Main->Commands().Run2->trigger();
    QListWidget* list = Main->Explain->Panel()->List();
    int row = 0;
    while (row < list->count() && !list->item(row)->text().contains("in block"))
        ++row;
    ASSERT_LT(row, list->count());
    list->setCurrentRow(row);
    const SolveStep& step = Main->Explain->Recorder().Steps()[row];
    EXPECT_EQ(Main->Grid()->Cell(step.Cell)->Mark(), CellMark::OnlyPlaceInBlock);
    const int block = BlockOf(step.Cell / 9, step.Cell % 9);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (cell != step.Cell) {
            EXPECT_EQ(Main->Grid()->Cell(cell)->Mark(),
                      BlockOf(cell / 9, cell % 9) == block ? CellMark::ForcingUnit : CellMark::None)
                << cell;
        }
    }
}

// Hint marks the step and says why, placing nothing; Apply Hint places the
// solution's digit; typing ends the marks.
TEST_F(ExplainWindowTest, HintSaysWhyAndApplyHintPlacesTheSolutionsDigit) {
    const std::string puzzle = FirstLinesOf("17clue-sample.txt", 1)[0];
    EnterPuzzle(*Main, puzzle);
    const Digits solution = *CompleteSolver().FindAnySolution(LineDigits(puzzle));
    Main->Grid()->Cell(0)->setFocus();
    Press(Qt::Key_F12);
    EXPECT_TRUE(Main->Explain->Panel()->isVisible());
    EXPECT_TRUE(Main->Commands().StepList1->isChecked());
    const QString message = Main->Explain->Panel()->Message();
    EXPECT_TRUE(message.startsWith("Hint: r")) << message.toStdString();
    EXPECT_EQ(ShownCells(*Main), DigitsText(LineDigits(puzzle)));
    int hinted = -1;
    for (int cell = 0; cell < CellCount; ++cell) {
        const CellMark mark = Main->Grid()->Cell(cell)->Mark();
        if (mark != CellMark::None && mark != CellMark::ForcingUnit)
            hinted = cell;
    }
    ASSERT_GE(hinted, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(Main->Grid()->Cell(hinted)->ShownDigit(), solution[hinted]);
    EXPECT_TRUE(Main->Explain->Panel()->Message().startsWith("Placed: "));

    Main->Grid()->Cell(hinted)->setFocus();
    QTest::keyClick(Main->Grid()->Cell(hinted), Qt::Key_0);
    EXPECT_TRUE(MarkedCells(*Main).empty());
}

TEST_F(ExplainWindowTest, CandidatesFollowWhatTheUserTypes) {
    Main->Commands().Candidates1->trigger();
    EXPECT_EQ(Main->Grid()->Cell(80)->Candidates()->Bits, AllDigits.Bits);
    Main->Grid()->Cell(0)->setFocus();
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Main->Grid()->Cell(0)->Candidates());
    EXPECT_FALSE(Main->Grid()->Cell(8)->Candidates()->Contains(5));  // row
    EXPECT_FALSE(Main->Grid()->Cell(72)->Candidates()->Contains(5)); // column
    EXPECT_FALSE(Main->Grid()->Cell(20)->Candidates()->Contains(5)); // block
    EXPECT_TRUE(Main->Grid()->Cell(80)->Candidates()->Contains(5));
    Main->Commands().Candidates1->trigger();
    EXPECT_FALSE(Main->Grid()->Cell(80)->Candidates());
}

// Two solutions that differ at the corners of a rectangle: exactly those
// four cells are marked. The empty grid's marks are open cells, and emptying
// them in the solution shown leaves a grid with a second solution.
TEST_F(ExplainWindowTest, SolveCompletelyMarksWhereTwoSolutionsDiffer) {
    const std::string rectangle =
        "693784512487512936125963874932650480568240390741398625319475268856129743274836159";
    EnterPuzzle(*Main, rectangle);
    Main->Commands().SolveCompletely1->trigger();
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(Log[0].contains("The marked cells differ in another solution"))
        << Log[0].toStdString();
    EXPECT_EQ(MarkedCells(*Main),
              std::set<int>({CellIndex(3, 5), CellIndex(3, 8), CellIndex(4, 5), CellIndex(4, 8)}));

    EnterPuzzle(*Main, std::string(81, '.'));
    Main->Commands().SolveCompletely1->trigger();
    const std::set<int> marked = MarkedCells(*Main);
    ASSERT_FALSE(marked.empty());
    Digits shown = LineDigits(ShownCells(*Main));
    for (const int cell : marked) {
        EXPECT_EQ(Main->Grid()->Cell(cell)->Mark(), CellMark::Difference);
        shown[cell] = 0;
    }
    EXPECT_EQ(CompleteSolver().CountSolutions(shown, 2), 2u);
}

TEST_F(ExplainWindowTest, SolveCompletelyNamesAndMarksWhereAPuzzleGoesWrong) {
    std::string puzzle = "1234567" + std::string(74, '.');
    puzzle[CellIndex(4, 7)] = puzzle[CellIndex(7, 8)] = '9';
    EnterPuzzle(*Main, puzzle);
    Main->Commands().SolveCompletely1->trigger();
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(Log[0].endsWith("This puzzle has no solution.\n"
                                "Where it goes wrong: row 1 cannot hold a 9 (marked)."))
        << Log[0].toStdString();
    std::set<int> row1;
    for (int cell = 0; cell < 9; ++cell)
        row1.insert(cell);
    EXPECT_EQ(MarkedCells(*Main), row1);
}

TEST_F(ExplainWindowTest, RepeatedGivensKeepTheirReportAndAreMarked) {
    std::string puzzle(81, '.');
    puzzle[0] = puzzle[4] = '5';
    EnterPuzzle(*Main, puzzle);
    Main->Commands().SolveCompletely1->trigger();
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(Log[0].endsWith("You have duplicates:\nNumber 5 in row 1;\n"
                                "Please correct before continuing."))
        << Log[0].toStdString();
    EXPECT_EQ(MarkedCells(*Main), std::set<int>({0, 4}));
}

// The Steps item and the panel's own close button agree.
TEST_F(ExplainWindowTest, TheViewMenuShowsAndHidesTheStepList) {
    StepListPanel* panel = Main->Explain->Panel();
    EXPECT_FALSE(panel->isVisible());
    Main->Commands().StepList1->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->List()->accessibleName(), "Steps of the solve");
    panel->close();
    EXPECT_FALSE(Main->Commands().StepList1->isChecked());
}

} // namespace
