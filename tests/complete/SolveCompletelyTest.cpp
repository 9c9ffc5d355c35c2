// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolveCompletely.h"

#include "DigitsText.h"
#include "MemoryScreen.h"
#include "SolutionCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FrameCase {
    const char* Name;
    std::string Puzzle;
    SolutionKind Kind;
    std::string Status; // the caption left; hidden unless "Done!"
    std::vector<std::string> Errors;
    std::vector<std::string> Information;
};

class SolveCompletelyFrame : public ::testing::TestWithParam<FrameCase> {};

// The command on a screen in memory, as gridmere-solve --complete runs it.
TEST_P(SolveCompletelyFrame, ShowsTheSolutionOrSaysWhyThereIsNone) {
    const FrameCase& c = GetParam();
    MemoryScreen screen;
    SolverEngine engine(screen);
    screen.ShowDigits(LineDigits(c.Puzzle));
    const std::string before(screen.Cells.begin(), screen.Cells.end());
    engine.TrainingMode = true;

    const CompleteResult result = SolveCompletely(engine, screen);
    EXPECT_EQ(result.Kind, c.Kind);
    const std::string shown(screen.Cells.begin(), screen.Cells.end());
    const bool solved = c.Status == "Done!";
    if (solved) {
        EXPECT_EQ(shown, DigitsText(result.Solution));
        EXPECT_TRUE(IsSolutionOf(shown, c.Puzzle));
        EXPECT_EQ(screen.Progress, CellCount);
        EXPECT_EQ(screen.Colour, StatusColour::Red);
    } else {
        EXPECT_EQ(shown, before);
    }
    EXPECT_EQ(screen.Status, c.Status);
    EXPECT_EQ(screen.StatusVisible, solved);
    // Training ends once the givens are found sound.
    EXPECT_EQ(engine.TrainingMode, c.Kind == SolutionKind::RepeatedGivens);
    EXPECT_EQ(screen.Errors, c.Errors);
    EXPECT_EQ(screen.Information, c.Information);
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, SolveCompletelyFrame,
    ::testing::Values(
        FrameCase{
            "Unique",
            "000000010400000000020000000000050407008000300001090000300400200050100000000806000",
            SolutionKind::Unique,
            "Done!",
            {},
            {}},
        FrameCase{"Multiple",
                  std::string(81, '.'),
                  SolutionKind::Multiple,
                  "Done!",
                  {},
                  {"This puzzle has more than one solution. One of them is shown."}},
        FrameCase{"None",
                  "12345678.........9" + std::string(63, '.'),
                  SolutionKind::None,
                  "Run",
                  {"This puzzle has no solution."},
                  {}},
        FrameCase{"RepeatedGivens",
                  "5...5" + std::string(76, '.'),
                  SolutionKind::RepeatedGivens,
                  "Run",
                  {"You have duplicates:\nNumber 5 in row 1;\nPlease correct before continuing."},
                  {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SolveCompletelyFrame, CellThatIsNoNumberStopsItBeforeAnyBox) {
    MemoryScreen screen;
    SolverEngine engine(screen);
    screen.Cells[7] = 'x';
    EXPECT_THROW(SolveCompletely(engine, screen), CellConversionError);
    EXPECT_TRUE(screen.Errors.empty());
    EXPECT_TRUE(screen.StatusVisible);
}

} // namespace
