// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompleteSolver.h"
#include "DigitsText.h"
#include "SolutionCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string& Solved = SolvedLine;

// A grid with some cells set to text.
std::string With(std::string grid, std::initializer_list<std::pair<int, char>> cells) {
    for (const auto& [cell, text] : cells)
        grid[cell] = text;
    return grid;
}

// Rows 4 and 5, columns 6 and 9 of the solved grid hold 1 7 / 7 1 across two
// blocks: blanked, both ways round are solutions.
const std::string Rectangle = With(Solved, {{32, '0'}, {35, '0'}, {41, '0'}, {44, '0'}});

std::string Empty() {
    return std::string(81, '0');
}

// A grid of zeros with the given cells set.
std::string Only(std::initializer_list<std::pair<int, char>> cells) {
    return With(Empty(), cells);
}

struct Fixture {
    const char* Name;
    std::string Puzzle;
    SolutionKind Kind;
    std::size_t Limit;
    std::size_t Count; // CountSolutions(Puzzle, Limit)
};

class NamedFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(NamedFixture, HasTheExpectedKindCountAndValidSolutions) {
    const Fixture& f = GetParam();
    const Digits puzzle = LineDigits(f.Puzzle);
    CompleteSolver solver;

    const bool solvable = f.Kind == SolutionKind::Unique || f.Kind == SolutionKind::Multiple;
    const CompleteResult result = solver.Solve(puzzle);
    EXPECT_EQ(result.Kind, f.Kind);
    if (solvable) {
        EXPECT_TRUE(IsSolutionOf(result.Solution, puzzle));
    }

    EXPECT_EQ(solver.CountSolutions(puzzle, f.Limit), f.Count);

    const auto any = solver.FindAnySolution(puzzle);
    EXPECT_EQ(any.has_value(), solvable);
    if (any) {
        EXPECT_TRUE(IsSolutionOf(*any, puzzle));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, NamedFixture,
    ::testing::Values(
        Fixture{"SolvedGrid", Solved, SolutionKind::Unique, 5, 1},
        Fixture{"DeadlyRectangle", Rectangle, SolutionKind::Multiple, 10, 2},
        Fixture{"DeadlyRectangleWithDots", With(Rectangle, {{32, '.'}, {35, '.'}}),
                SolutionKind::Multiple, 10, 2},
        // Rows 2 and 5, columns 7 and 8 hold 9 3 / 3 9, in two blocks of a stack.
        Fixture{"DeadlyRectangleAcrossBands",
                With(Solved, {{15, '0'}, {16, '0'}, {42, '0'}, {43, '0'}}), SolutionKind::Multiple,
                10, 2},
        // A 17-given puzzle less its first given: no puzzle of 16 givens has a
        // single solution, so the search has to find a second one.
        Fixture{"SeventeenGivensLessOne",
                ".......................2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
                SolutionKind::Multiple, 2, 2},
        // Row 1 alone is given.
        Fixture{"NearlyEmpty", Solved.substr(0, 9) + std::string(72, '0'), SolutionKind::Multiple,
                100, 100},
        Fixture{"EmptyGrid", Empty(), SolutionKind::Multiple, 5, 5},
        // Row 1 holds 1 to 8, and column 9 has its 9 in row 5.
        Fixture{
            "CellWithoutCandidate",
            With(Only({{44, '9'}}),
                 {{0, '1'}, {1, '2'}, {2, '3'}, {3, '4'}, {4, '5'}, {5, '6'}, {6, '7'}, {7, '8'}}),
            SolutionKind::None, 5, 0},
        // Row 1 holds 1 to 7; columns 8 and 9 have their 8 lower down, so the
        // row has no place for 8 though each open cell can take 9.
        Fixture{"DigitWithoutPlaceInRow",
                With(Only({{34, '8'}, {62, '8'}}),
                     {{0, '1'}, {1, '2'}, {2, '3'}, {3, '4'}, {4, '5'}, {5, '6'}, {6, '7'}}),
                SolutionKind::None, 5, 0},
        // A hard puzzle with a wrong sixth given in row 2, column 2. No given
        // repeats and propagation does not see the clash: only the search does.
        Fixture{"WrongGivenOnlyTheSearchRefutes",
                "520006000060000701300000000000400800600000050000000000041800000000030020008700000",
                SolutionKind::None, 5, 0},
        // Another wrong given, in row 5, column 1: propagation leaves two cells
        // of one row with the same single candidate.
        Fixture{"TwoCellsOfARowLeftWithOneDigit",
                "400000805030000000000700000020000060900080400000010000000603070500200000104000000",
                SolutionKind::None, 5, 0},
        Fixture{"RepeatInRow", Only({{3, '4'}, {7, '4'}}), SolutionKind::RepeatedGivens, 5, 0},
        Fixture{"RepeatInColumn", Only({{4, '5'}, {76, '5'}}), SolutionKind::RepeatedGivens, 5, 0},
        Fixture{"RepeatInBlock", Only({{60, '3'}, {80, '3'}}), SolutionKind::RepeatedGivens, 5, 0},
        Fixture{"RepeatInFullGrid", With(Solved, {{0, '9'}}), SolutionKind::RepeatedGivens, 5, 0},
        Fixture{"RepeatInRectangle", With(Rectangle, {{32, '7'}, {41, '7'}}),
                SolutionKind::RepeatedGivens, 5, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CountSolutions, StopsAtTheLimit) {
    CompleteSolver solver;
    const Digits empty = LineDigits(Empty());
    for (std::size_t limit : {0u, 1u, 2u, 37u})
        EXPECT_EQ(solver.CountSolutions(empty, limit), limit);
    EXPECT_EQ(solver.CountSolutions(LineDigits(Rectangle), 1), 1u);
}

} // namespace
