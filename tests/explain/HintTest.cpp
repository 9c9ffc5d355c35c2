// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hint.h"
#include "CompleteSolver.h"
#include "ExplainTestData.h"
#include "SolutionCheck.h"
#include "StepTexts.h"

#include <gtest/gtest.h>

namespace {

bool SeesDigit(const Digits& cells, int cell, int d) {
    for (int other = 0; other < 81; ++other) {
        const bool peer =
            other != cell && (other / 9 == cell / 9 || other % 9 == cell % 9 ||
                              (other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3));
        if (peer && cells[other] == d)
            return true;
    }
    return false;
}

// Checked from the digits alone: a cell whose peers hold the eight other
// digits, or a unit where every other cell is filled or sees the digit.
::testing::AssertionResult RulesAllow(const Digits& cells, const SingleStep& step) {
    if (cells[step.Cell] != 0)
        return ::testing::AssertionFailure() << "cell " << step.Cell << " is filled";
    for (int d = 1; d <= 9; ++d)
        if ((d == step.Digit) == SeesDigit(cells, step.Cell, d) && step.Unit < 0)
            return ::testing::AssertionFailure() << "digit " << d << " at cell " << step.Cell;
    if (step.Unit >= 0) {
        if (SeesDigit(cells, step.Cell, step.Digit))
            return ::testing::AssertionFailure() << "the cell sees its digit";
        for (int other = 0; other < 81; ++other) {
            const int r = other / 9, c = other % 9;
            const bool inUnit = step.Unit < 9    ? r == step.Unit
                                : step.Unit < 18 ? c == step.Unit - 9
                                                 : (r / 3) * 3 + c / 3 == step.Unit - 18;
            if (!inUnit || other == step.Cell)
                continue;
            if (cells[other] == step.Digit)
                return ::testing::AssertionFailure() << "digit already in the unit";
            if (cells[other] == 0 && !SeesDigit(cells, other, step.Digit))
                return ::testing::AssertionFailure() << "cell " << other << " could hold it";
        }
    }
    return ::testing::AssertionSuccess();
}

// Following the hints from the givens places only digits of the solution, each
// allowed by its rule, until the grid is complete or the rules are stuck.
TEST(Hints, FollowedOneByOneTheyNameTrueStepsOfTheSolution) {
    std::vector<std::string> puzzles = FirstLinesOf("17clue-sample.txt", 40);
    for (const std::string& line : FirstLinesOf("top95.txt", 20))
        puzzles.push_back(line);
    for (const std::string& line : puzzles) {
        Digits cells = LineDigits(line);
        const std::optional<Digits> solution = CompleteSolver().FindAnySolution(cells);
        ASSERT_TRUE(solution);
        for (;;) {
            const Hint hint = FindHint(cells);
            if (hint.Kind != HintKind::Step) {
                EXPECT_TRUE(hint.Kind == HintKind::Complete ||
                            (hint.Kind == HintKind::Stuck && hint.Solvable))
                    << line;
                if (hint.Kind == HintKind::Complete) {
                    EXPECT_TRUE(IsSolutionOf(cells, LineDigits(line)));
                }
                break;
            }
            ASSERT_TRUE(RulesAllow(cells, hint.Step)) << line << ": " << DescribeHint(hint);
            ASSERT_EQ(hint.Step.Digit, (*solution)[hint.Step.Cell]) << line;
            cells[hint.Step.Cell] = static_cast<std::uint8_t>(hint.Step.Digit);
        }
    }
}

// The puzzle with every hint applied: the four rules can do no more.
std::string StuckGrid(const std::string& line) {
    Digits cells = LineDigits(line);
    for (Hint hint = FindHint(cells); hint.Kind == HintKind::Step; hint = FindHint(cells))
        cells[hint.Step.Cell] = static_cast<std::uint8_t>(hint.Step.Digit);
    return DigitsText(cells);
}

TEST(Hints, NameTheStateOfGridsTheRulesCannotWork) {
    const struct {
        const char* Name;
        std::string Grid;
        HintKind Kind;
        std::string Text;
    } rows[] = {
        {"Complete", SolvedLine, HintKind::Complete, "The grid is complete."},
        {"Repeated", "55" + std::string(79, '0'), HintKind::Repeated,
         "A digit repeats in a row, column or block (marked)."},
        {"CellWithoutDigit", Contradictory, HintKind::Contradiction,
         "The grid cannot be finished: r1c9 has no digit left."},
        {"Stuck", StuckGrid(FirstLinesOf("hardest.txt", 1)[0]), HintKind::Stuck,
         "The four rules find no next step here. Solve Completely will finish the puzzle."},
    };
    for (const auto& row : rows) {
        const Hint hint = FindHint(LineDigits(row.Grid));
        EXPECT_EQ(hint.Kind, row.Kind) << row.Name;
        EXPECT_EQ(DescribeHint(hint), row.Text) << row.Name;
    }
    const Hint repeated = FindHint(LineDigits("55" + std::string(79, '0')));
    EXPECT_TRUE(repeated.Marked[0] && repeated.Marked[1]);
    EXPECT_EQ(std::count(repeated.Marked.begin(), repeated.Marked.end(), true), 2);
}

} // namespace
