// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingScreen.h"

#include <gtest/gtest.h>

namespace {

// Puts digit d at (row, column), both counted from 1 as the report does.
void Give(std::string& cells, int row, int column, char d) {
    cells[(row - 1) * 9 + column - 1] = d;
}

TEST(HasDuplicates, ReportsEveryRepetitionByRowThenColumnThenBlock) {
    struct Case {
        const char* Name;
        std::vector<std::tuple<int, int, char>> Givens;
        std::string Lines; // between the header and the footer; empty: no report
    };
    const Case cases[] = {
        {"no givens", {}, ""},
        {"same row", {{1, 1, '5'}, {1, 5, '5'}}, "Number 5 in row 1;\n"},
        {"same block only", {{1, 1, '5'}, {2, 2, '5'}}, "Number 5 in block 1;\n"},
        {"three in a row and a block",
         {{1, 1, '7'}, {1, 2, '7'}, {1, 3, '7'}},
         "Number 7 in row 1;\nNumber 7 in block 1;\n"},
        {"same column", {{4, 9, '3'}, {9, 9, '3'}}, "Number 3 in column 9;\n"},
        {"ordered by group and digit",
         {{5, 1, '8'}, {5, 2, '2'}, {5, 5, '2'}, {5, 9, '8'}, {1, 1, '4'}, {9, 1, '4'}},
         "Number 2 in row 5;\nNumber 8 in row 5;\nNumber 4 in column 1;\n"},
        {"block 9 bottom right", {{7, 7, '1'}, {9, 9, '1'}}, "Number 1 in block 9;\n"},
        {"distinct digits", {{1, 1, '1'}, {1, 2, '2'}, {2, 1, '3'}}, ""},
    };
    for (const Case& c : cases) {
        std::string cells(81, '0');
        for (const auto& [row, column, d] : c.Givens)
            Give(cells, row, column, d);
        RecordingScreen screen;
        SolverEngine engine(screen);
        const bool found = engine.HasDuplicates(GridOf(cells));
        EXPECT_EQ(found, !c.Lines.empty()) << c.Name;
        if (c.Lines.empty())
            EXPECT_TRUE(screen.Errors.empty()) << c.Name;
        else
            EXPECT_EQ(screen.Errors, std::vector<std::string>{"You have duplicates:\n" + c.Lines +
                                                              "Please correct before continuing."})
                << c.Name;
    }
}

TEST(HasDuplicates, OnlySingleCandidateCellsTakePart) {
    CandidateGrid grid;
    grid.fill(SetOf({5, 6}));
    grid[0] = DigitSet{};
    grid[1] = DigitSet{};
    RecordingScreen screen;
    SolverEngine engine(screen);
    EXPECT_FALSE(engine.HasDuplicates(grid));
}

TEST(HasEmptyCell, LooksAtEveryCell) {
    CandidateGrid grid;
    grid.fill(SetOf({2}));
    EXPECT_FALSE(SolverEngine::HasEmptyCell(grid));
    grid[80].Clear();
    EXPECT_TRUE(SolverEngine::HasEmptyCell(grid));
}

} // namespace
