// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompleteSolver.h"
#include "DigitsText.h"
#include "SolutionCheck.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace {

struct Collection {
    const char* Name;
    const char* File;
    std::size_t Puzzles;
};

class PuzzleCollection : public ::testing::TestWithParam<Collection> {};

// Every puzzle of these collections has exactly one solution.
TEST_P(PuzzleCollection, EachPuzzleHasItsOneSolutionFound) {
    const auto lines = FirstLinesOf(GetParam().File, GetParam().Puzzles);
    ASSERT_EQ(lines.size(), GetParam().Puzzles);
    CompleteSolver solver;
    for (const std::string& line : lines) {
        const Digits puzzle = LineDigits(line);
        const CompleteResult result = solver.Solve(puzzle);
        ASSERT_EQ(result.Kind, SolutionKind::Unique) << line;
        ASSERT_TRUE(IsSolutionOf(result.Solution, puzzle)) << line;

        const auto any = solver.FindAnySolution(puzzle);
        ASSERT_TRUE(any.has_value()) << line;
        EXPECT_EQ(DigitsText(*any), DigitsText(result.Solution)) << line;
        EXPECT_EQ(solver.CountSolutions(puzzle, 3), 1u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PuzzleCollection,
                         ::testing::Values(Collection{"top95", "top95.txt", 95},
                                           Collection{"top1465", "top1465.txt", 1465},
                                           Collection{"hardest", "hardest.txt", 11},
                                           Collection{"clue17", "17clue-3000.txt", 3000}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
