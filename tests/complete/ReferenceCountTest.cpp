// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompleteSolver.h"
#include "DigitsText.h"
#include "SolutionCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>

namespace {

bool Allowed(const std::string& grid, int cell, char d) {
    const int r = cell / 9;
    const int c = cell % 9;
    for (int k = 0; k < 9; ++k) {
        const int block = 27 * (r / 3) + 3 * (c / 3) + 9 * (k / 3) + k % 3;
        if (grid[9 * r + k] == d || grid[9 * k + c] == d || grid[block] == d)
            return false;
    }
    return true;
}

// Slow and plain, to compare against: fill the empty cell with the fewest
// allowed digits with each of them in turn. Counts up to limit.
std::size_t ReferenceCount(std::string& grid, std::size_t limit) {
    int best = -1;
    int fewest = 10;
    for (int cell = 0; cell < 81; ++cell) {
        if (grid[cell] != '0')
            continue;
        int allowed = 0;
        for (char d = '1'; d <= '9'; ++d)
            allowed += Allowed(grid, cell, d);
        if (allowed < fewest) {
            fewest = allowed;
            best = cell;
        }
    }
    if (best < 0)
        return 1;
    std::size_t count = 0;
    for (char d = '1'; d <= '9' && count < limit; ++d) {
        if (!Allowed(grid, best, d))
            continue;
        grid[best] = d;
        count += ReferenceCount(grid, limit - count);
        grid[best] = '0';
    }
    return count;
}

// A solved grid from the pattern row r, column c -> (3 * (r % 3) + r / 3 + c) % 9,
// with its digits renamed and its bands, stacks, and rows and columns within
// them shuffled.
std::string RandomSolvedGrid(std::mt19937& rng) {
    auto order = [&rng] {
        std::array<int, 3> outer{0, 1, 2};
        std::shuffle(outer.begin(), outer.end(), rng);
        std::array<int, 9> lines{};
        for (int group = 0; group < 3; ++group) {
            std::array<int, 3> inner{0, 1, 2};
            std::shuffle(inner.begin(), inner.end(), rng);
            for (int k = 0; k < 3; ++k)
                lines[3 * group + k] = 3 * outer[group] + inner[k];
        }
        return lines;
    };
    const auto rows = order();
    const auto columns = order();
    std::string digits = "123456789";
    std::shuffle(digits.begin(), digits.end(), rng);
    std::string grid(81, '0');
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int pr = rows[r];
            const int pc = columns[c];
            grid[9 * r + c] = digits[(3 * (pr % 3) + pr / 3 + pc) % 9];
        }
    return grid;
}

// Solved grids with 40 to 55 cells blanked, half of them with one blanked cell
// given a digit other than its own that none of its peers holds, which often
// leaves no solution. The solver's count, kind and solution agree with the
// reference count on each.
TEST(CountSolutions, AgreesWithAPlainBacktrackingCount) {
    constexpr std::size_t Limit = 50;
    std::mt19937 rng(20240611);
    CompleteSolver solver;
    std::size_t outcomes[4] = {}; // no solution, one, more, the limit or more
    for (int round = 0; round < 400; ++round) {
        const std::string solved = RandomSolvedGrid(rng);
        ASSERT_TRUE(IsSolutionOf(LineDigits(solved), LineDigits(solved))) << solved;

        std::array<int, 81> cells{};
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), rng);
        const int blanks = 40 + round % 16;
        std::string puzzle = solved;
        for (int i = 0; i < blanks; ++i)
            puzzle[cells[i]] = '0';
        if (round % 2) {
            const int cell = cells[0];
            for (char d = '1'; d <= '9'; ++d)
                if (d != solved[cell] && Allowed(puzzle, cell, d)) {
                    puzzle[cell] = d;
                    break;
                }
        }

        std::string scratch = puzzle;
        const std::size_t expected = ReferenceCount(scratch, Limit);
        const Digits grid = LineDigits(puzzle);
        ASSERT_EQ(solver.CountSolutions(grid, Limit), expected) << puzzle;

        const CompleteResult result = solver.Solve(grid);
        const SolutionKind kind = expected == 0   ? SolutionKind::None
                                  : expected == 1 ? SolutionKind::Unique
                                                  : SolutionKind::Multiple;
        ASSERT_EQ(result.Kind, kind) << puzzle;
        if (kind != SolutionKind::None) {
            ASSERT_TRUE(IsSolutionOf(result.Solution, grid)) << puzzle;
        }
        ++outcomes[expected == Limit ? 3 : std::min<std::size_t>(expected, 2)];
    }
    // The cases reach all three kinds, and counts that stop at the limit.
    for (const std::size_t cases : outcomes)
        EXPECT_GT(cases, 0u);
}

} // namespace
