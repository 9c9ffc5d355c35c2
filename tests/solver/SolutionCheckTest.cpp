// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolutionCheck.h"
#include "MemoryScreen.h"
#include "SolverEngine.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(SolvedResults, AreCompleteGridsThatKeepTheGivens) {
    std::vector<std::string> puzzles = FirstLinesOf("top95.txt", 95);
    for (const std::string& p : FirstLinesOf("17clue-sample.txt", 300))
        puzzles.push_back(p);
    ASSERT_EQ(puzzles.size(), 395u);

    MemoryScreen screen;
    SolverEngine engine(screen);
    int solved = 0;
    for (const std::string& puzzle : puzzles) {
        screen.ShowDigits(LineDigits(puzzle));
        const RunResult result = engine.RunClick();
        const std::string shown(screen.Cells.begin(), screen.Cells.end());
        if (result.Outcome == RunOutcome::Solved) {
            ++solved;
            EXPECT_TRUE(IsSolutionOf(shown, puzzle)) << puzzle << " -> " << shown;
        } else {
            EXPECT_EQ(result.Outcome, RunOutcome::Zeros) << puzzle;
            EXPECT_NE(shown.find('0'), std::string::npos) << puzzle;
        }
    }
    EXPECT_GT(solved, 300) << "most of these puzzles are solved within the budget";
}

} // namespace
