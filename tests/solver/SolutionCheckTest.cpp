#include "MemoryScreen.h"
#include "SolverEngine.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace {

// Checked here, not by the engine: every row, column and block holds 1 to 9
// once, and every given is kept.
::testing::AssertionResult IsSolutionOf(const std::string& shown, const std::string& puzzle) {
    for (int i = 0; i < 81; ++i)
        if (puzzle[i] >= '1' && puzzle[i] <= '9' && shown[i] != puzzle[i])
            return ::testing::AssertionFailure() << "given changed at cell " << i;
    for (int unit = 0; unit < 27; ++unit) {
        bool seen[10] = {};
        for (int k = 0; k < 9; ++k) {
            const int r = unit < 9 ? unit : unit < 18 ? k : 3 * ((unit - 18) / 3) + k / 3;
            const int c = unit < 9 ? k : unit < 18 ? unit - 9 : 3 * ((unit - 18) % 3) + k % 3;
            const int d = shown[r * 9 + c] - '0';
            if (d < 1 || d > 9 || seen[d])
                return ::testing::AssertionFailure() << "unit " << unit << " breaks at " << k;
            seen[d] = true;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(SolvedResults, AreCompleteGridsThatKeepTheGivens) {
    std::vector<std::string> puzzles = FirstLinesOf("top95.txt", 95);
    for (const std::string& p : FirstLinesOf("17clue-sample.txt", 300))
        puzzles.push_back(p);
    ASSERT_EQ(puzzles.size(), 395u);

    MemoryScreen screen;
    SolverEngine engine(screen);
    int solved = 0;
    for (const std::string& puzzle : puzzles) {
        for (int i = 0; i < 81; ++i)
            screen.Cells[i] = puzzle[i] == '.' ? '0' : puzzle[i];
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
