// SPDX-License-Identifier: GPL-3.0-or-later
#include "WhereItGoesWrong.h"
#include "CompleteSolver.h"
#include "ExplainTestData.h"
#include "SolutionCheck.h"
#include "StepTexts.h"

#include <gtest/gtest.h>

namespace {

// Givens taken away from unique puzzles leave several solutions; the cells
// marked are where two true solutions differ, and only open cells.
TEST(WhereItGoesWrong, SeveralSolutionsMarkWhereTwoSolutionsDiffer) {
    int checked = 0;
    for (const std::string& line : FirstLinesOf("17clue-sample.txt", 30)) {
        Digits puzzle = LineDigits(line);
        for (int cell = 80; cell >= 0; --cell)
            if (puzzle[cell] != 0) {
                puzzle[cell] = 0; // the last given goes
                break;
            }
        const CompleteResult result = CompleteSolver().Solve(puzzle);
        if (result.Kind != SolutionKind::Multiple)
            continue;
        const std::optional<Digits> second = SecondSolution(puzzle, result.Solution);
        ASSERT_TRUE(second) << line;
        EXPECT_TRUE(IsSolutionOf(*second, puzzle));
        EXPECT_TRUE(IsSolutionOf(result.Solution, puzzle));
        const CellMarks marks = DifferingCells(result.Solution, *second);
        int marked = 0;
        for (int cell = 0; cell < 81; ++cell) {
            EXPECT_EQ(marks[cell], result.Solution[cell] != (*second)[cell]);
            EXPECT_TRUE(!marks[cell] || puzzle[cell] == 0);
            marked += marks[cell];
        }
        EXPECT_GE(marked, 4); // two solutions differ in two rows and two columns at least
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

TEST(WhereItGoesWrong, AUniqueSolutionHasNoSecond) {
    const Digits puzzle = LineDigits(FirstLinesOf("top95.txt", 1)[0]);
    const CompleteResult result = CompleteSolver().Solve(puzzle);
    ASSERT_EQ(result.Kind, SolutionKind::Unique);
    EXPECT_FALSE(SecondSolution(puzzle, result.Solution));
}

// The sign is true of the grid it is found on, and that grid follows from the
// givens by true single steps (checked as hints are).
TEST(WhereItGoesWrong, NoSolutionNamesItsSmallestSign) {
    const struct {
        const char* Name;
        std::string Puzzle;
        std::string Text;
        int Steps;
    } rows[] = {
        {"EmptyCell", Contradictory, "r1c9 has no digit left", 0},
        // 1 to 7 in row 1 and 9s in columns 8 and 9 leave row 1 no place
        // for a 9, while its two open cells can still take 8.
        {"UnitWithoutPlace",
         [] {
             std::string puzzle = "1234567" + std::string(74, '.');
             puzzle[CellIndex(4, 7)] = puzzle[CellIndex(7, 8)] = '9';
             return puzzle;
         }(),
         "row 1 cannot hold a 9", 0},
    };
    for (const auto& row : rows) {
        const std::optional<ContradictionFound> found = FindContradiction(LineDigits(row.Puzzle));
        ASSERT_TRUE(found) << row.Name;
        EXPECT_EQ(DescribeSign(found->Sign), row.Text) << row.Name;
        EXPECT_EQ(found->Steps, row.Steps) << row.Name;
        const CellMarks cells = SignCells(found->Sign);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), true), found->Sign.Cell >= 0 ? 1 : 9);
        EXPECT_EQ(CompleteSolver().CountSolutions(LineDigits(row.Puzzle), 1), 0u) << row.Name;
    }
}

TEST(WhereItGoesWrong, RepeatedGivensMarkTheRepeatingCellsOnly) {
    std::string line(81, '0');
    line[0] = line[4] = '5'; // row 1
    line[10] = '5';          // block 1 with r1c1
    line[80] = '3';
    const CellMarks marks = RepeatedCells(LineDigits(line));
    EXPECT_TRUE(marks[0] && marks[4] && marks[10]);
    EXPECT_EQ(std::count(marks.begin(), marks.end(), true), 3);
}

} // namespace
