// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingScreen.h"
#include "ReferencePropagation.h"
#include "TestData.h"

#include <gtest/gtest.h>

#include <random>

namespace {

class Propagation : public ::testing::Test {
protected:
    RecordingScreen screen;
    SolverEngine engine{screen};
};

TEST_F(Propagation, PlaceDigitFixesTheCellAndTakesTheDigitFromItsPeersOnly) {
    CandidateGrid grid;
    grid.fill(AllDigits);
    grid[CellIndex(8, 8)] = SetOf({1, 2}); // not a candidate: the digit is placed anyway
    engine.PlaceDigit(grid, 8, 8, 7);

    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9;
        const bool peer = r == 8 || c == 8 || (r >= 6 && c >= 6);
        if (cell == 80)
            EXPECT_EQ(grid[cell], SetOf({7}));
        else
            EXPECT_EQ(grid[cell].Contains(7), !peer) << "cell " << cell;
        EXPECT_EQ(CountCandidates(grid[cell]), cell == 80 ? 1 : peer ? 8 : 9);
    }
    EXPECT_EQ(screen.CellWrites, std::vector<int>{80});
    EXPECT_EQ(screen.Cells[80], '7');
}

TEST_F(Propagation, TwoEqualSinglesInARowEmptyTheSecondWithoutRewritingIt) {
    CandidateGrid grid;
    grid.fill(AllDigits);
    grid[2] = SetOf({5});
    grid[6] = SetOf({5});
    screen.Cells[6] = '8';
    engine.PlaceNakedSingles(grid);

    EXPECT_EQ(grid[2], SetOf({5}));
    EXPECT_EQ(grid[6].Bits, 0);
    EXPECT_EQ(screen.CellWrites, std::vector<int>{2});
    EXPECT_EQ(screen.Cells[6], '8');
}

TEST_F(Propagation, ACellHoldingTwoHiddenSinglesTakesTheSmallerOnly) {
    // Cell (0, 4) alone holds 3 and 7 in row 0.
    CandidateGrid grid;
    grid.fill(AllDigits);
    for (int c = 0; c < 9; ++c)
        if (c != 4) {
            grid[c].Exclude(3);
            grid[c].Exclude(7);
        }
    grid[4] = SetOf({3, 7});
    int count = 0;
    engine.PlaceHiddenSinglesInLines(grid, count);
    EXPECT_EQ(grid[4], SetOf({3}));
    for (int c = 0; c < 9; ++c)
        EXPECT_FALSE(grid[c].Contains(7)) << c;
}

TEST_F(Propagation, OnlyColumnPlacementsAreCounted) {
    CandidateGrid grid = GridOf(SolvedLine);
    int count = 0;
    engine.PlaceHiddenSinglesInLines(grid, count);
    EXPECT_EQ(count, 81);

    count = 0;
    engine.PlaceNakedSingles(grid);
    engine.PlaceNakedSinglesByBlock(grid);
    engine.PlaceHiddenSinglesInBlocks(grid);
    EXPECT_EQ(count, 0);
}

TEST_F(Propagation, SweepsStopWhenTheCountRepeats) {
    struct Case {
        const char* Name;
        std::string Givens;
        std::vector<int> Progress;
        int Count;
    };
    const Case cases[] = {
        // No givens: one sweep, nothing placed.
        {"empty", std::string(81, '0'), {0}, 0},
        // A full grid counts every column digit in every sweep.
        {"solved", SolvedLine, {0, 81}, 81},
    };
    for (const Case& c : cases) {
        RecordingScreen local(c.Givens);
        SolverEngine e(local);
        CandidateGrid grid = GridOf(c.Givens);
        int count = 0;
        e.Propagate(grid, count);
        EXPECT_EQ(count, c.Count) << c.Name;
        EXPECT_EQ(local.ProgressHistory, c.Progress) << c.Name;
    }
}

TEST_F(Propagation, AHiddenSinglePuzzleIsSolvedAndShownCompletely) {
    const std::string puzzle = PropagationSolves;
    screen.Load(puzzle);
    CandidateGrid grid = GridOf(puzzle);
    int count = 0;
    engine.Propagate(grid, count);
    ASSERT_EQ(count, 81);
    for (int cell = 0; cell < 81; ++cell) {
        ASSERT_TRUE(grid[cell].IsSingle());
        EXPECT_EQ(screen.Cells[cell], DigitChar(CellValue(grid[cell])));
    }
}

// The engine skips placements that cannot change anything; grids, counts,
// progress and the digits shown must stay those of the plain rules.
TEST_F(Propagation, MatchesThePlainRulesOnPuzzlesAndDamagedGrids) {
    std::mt19937 random(17);
    std::vector<std::string> puzzles = FirstLinesOf("top95.txt", 95);
    for (const std::string& p : FirstLinesOf("17clue-sample.txt", 60))
        puzzles.push_back(p);
    for (const std::string& puzzle : puzzles)
        for (int variant = 0; variant < 4; ++variant) {
            CandidateGrid grid = GridOf(puzzle);
            // Variants take random candidates away, as guesses and
            // contradictions do during the search.
            for (int k = 0; k < variant * 12; ++k)
                grid[random() % 81].Exclude(1 + static_cast<int>(random() % 9));
            CandidateGrid expected = grid;

            RecordingScreen local;
            SolverEngine e(local);
            ReferencePropagation reference;
            int count = 0, expectedCount = 0;
            e.Propagate(grid, count);
            reference.Propagate(expected, expectedCount);

            ASSERT_EQ(grid, expected) << puzzle << " variant " << variant;
            ASSERT_EQ(count, expectedCount) << puzzle;
            ASSERT_EQ(local.ProgressHistory, reference.ProgressHistory) << puzzle;
            for (int cell = 0; cell < 81; ++cell)
                ASSERT_EQ(local.Cells[cell], DigitChar(reference.Shown[cell])) << puzzle;
        }
}

} // namespace
