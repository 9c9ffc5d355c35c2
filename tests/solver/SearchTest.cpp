// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingScreen.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace {

class RunCommand : public ::testing::Test {
protected:
    RecordingScreen screen;
    SolverEngine engine{screen};

    RunResult Run(const std::string& cells) {
        screen.Load(cells);
        return engine.RunClick();
    }
};

TEST_F(RunCommand, APuzzleThatPropagationSolvesNeverHunts) {
    const RunResult result = Run(PropagationSolves);
    EXPECT_EQ(result.Outcome, RunOutcome::Solved);
    EXPECT_EQ(result.Guesses, 0);
    EXPECT_EQ(screen.Statuses, (std::vector<std::string>{"Run", "Done!"}));
    EXPECT_EQ(screen.Colour, StatusColour::Red);
    EXPECT_TRUE(screen.StatusVisible);
    EXPECT_EQ(screen.Repaints, std::vector<std::string>{"window"});
    EXPECT_EQ(screen.Progress, 81);
    EXPECT_EQ(engine.CurrentLevel, 0);
    EXPECT_TRUE(screen.Errors.empty());
}

TEST_F(RunCommand, TheEmptyGridTakesFortySevenGuessesEachOneLevelDeeper) {
    const RunResult result = Run(std::string(81, '0'));
    EXPECT_EQ(result.Outcome, RunOutcome::Solved);
    EXPECT_EQ(result.Guesses, 47);
    EXPECT_EQ(engine.CurrentLevel, 47);
    for (int level = 1; level <= 47; ++level)
        EXPECT_EQ(engine.Levels[level].Tries, 1) << "level " << level << " went back";
    const std::string shown = screen.Shown();
    EXPECT_EQ(shown.substr(0, 27), "123456789456789123789123456");
    EXPECT_EQ(screen.Statuses, (std::vector<std::string>{"Run", "Hunt", "Done!"}));
    EXPECT_EQ(screen.Repaints, (std::vector<std::string>{"status", "window"}));
}

TEST_F(RunCommand, TwoSolutionsShowTheOneWithTheSmallerFirstGuess) {
    // Rows 4 and 5, columns 6 and 9 of the solution hold 1 7 / 7 1: without
    // them both ways round are solutions.
    std::string puzzle = SolvedLine;
    for (const int cell : {CellIndex(3, 5), CellIndex(3, 8), CellIndex(4, 5), CellIndex(4, 8)})
        puzzle[cell] = '0';
    const RunResult result = Run(puzzle);
    EXPECT_EQ(result.Guesses, 1);
    EXPECT_EQ(engine.Levels[1].Row, 3);
    EXPECT_EQ(engine.Levels[1].Column, 5);
    EXPECT_EQ(screen.Shown(), SolvedLine);
}

TEST_F(RunCommand, ContradictoryGivensSpendTheBudgetAndReportZeros) {
    std::string puzzle(81, '0');
    for (int c = 0; c < 8; ++c)
        puzzle[c] = DigitChar(c + 1);
    puzzle[CellIndex(5, 8)] = '9';
    const RunResult result = Run(puzzle);
    EXPECT_EQ(result.Outcome, RunOutcome::Zeros);
    EXPECT_GE(result.Guesses, 50);
    EXPECT_LE(result.Guesses, 58);
    EXPECT_EQ(screen.Shown(), "123456789" + std::string(72, '0'));
    EXPECT_EQ(screen.Errors, std::vector<std::string>{ZerosReport});
    EXPECT_EQ(screen.Status, "Done!");
}

TEST_F(RunCommand, DuplicatesLeaveEverythingButTheLabelAlone) {
    screen.Progress = 42;
    std::string puzzle(81, '0');
    puzzle[0] = puzzle[4] = '5';
    const RunResult result = Run(puzzle);
    EXPECT_EQ(result.Outcome, RunOutcome::Duplicates);
    EXPECT_FALSE(screen.StatusVisible);
    EXPECT_EQ(screen.Shown(), puzzle);
    EXPECT_TRUE(screen.CellWrites.empty());
    EXPECT_EQ(screen.Progress, 42);
    EXPECT_EQ(screen.Errors.size(), 1u);
}

TEST_F(RunCommand, ACellThatIsNotANumberEndsTheCommandShowingRun) {
    screen.OverrideCell = 40;
    screen.TextOverride = "";
    EXPECT_THROW(engine.RunClick(), CellConversionError);
    EXPECT_EQ(screen.Status, "Run");
    EXPECT_EQ(screen.Colour, StatusColour::Green);
    EXPECT_TRUE(screen.StatusVisible);
    EXPECT_TRUE(screen.Repaints.empty());
}

TEST_F(RunCommand, ASecondRunStartsFromTheDigitsShown) {
    Run(std::string(81, '0'));
    screen.Statuses.clear();
    const RunResult again = engine.RunClick();
    EXPECT_EQ(again.Guesses, 0);
    EXPECT_EQ(screen.Statuses, (std::vector<std::string>{"Run", "Done!"}));

    // A result with zeros is searched again from what it shows.
    std::string puzzle(81, '0');
    for (int c = 0; c < 8; ++c)
        puzzle[c] = DigitChar(c + 1);
    puzzle[CellIndex(5, 8)] = '9';
    Run(puzzle);
    const RunResult third = engine.RunClick();
    EXPECT_EQ(engine.EnteredGrid[8], SetOf({9}));
    EXPECT_EQ(engine.EnteredGrid[9], AllDigits);
    EXPECT_GT(third.Guesses, 0);
}

TEST_F(RunCommand, APuzzleNeedingMoreThanTheBudgetEndsWithZeros) {
    // The first puzzle of Norvig's top95 needs more than 50 guesses this way.
    const RunResult result = Run(FirstLinesOf("top95.txt", 1)[0]);
    EXPECT_EQ(result.Outcome, RunOutcome::Zeros);
    EXPECT_GE(result.Guesses, 50);
    EXPECT_NE(screen.Shown().find('0'), std::string::npos);
}

// With cell (3, 9) unable to hold 5, an otherwise empty grid leads every guess
// one level deeper without solving: the stack's last level ends the search.
TEST(Search, NeverGoesBeyondTheLastLevel) {
    RecordingScreen screen;
    SolverEngine engine(screen);
    engine.Levels[0].Grid.fill(AllDigits);
    engine.Levels[0].Grid[CellIndex(2, 8)].Exclude(5);
    const int guesses = engine.Search(NoGuessBudget);
    EXPECT_EQ(engine.CurrentLevel, LevelCount - 1);
    EXPECT_EQ(guesses, 49);
    EXPECT_EQ(engine.Levels[49].Tries, 1);
    EXPECT_FALSE(SolverEngine::HasEmptyCell(engine.Levels[49].Grid));
}

} // namespace
