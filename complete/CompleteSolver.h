// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>

// 81 cells in row-major order. On input '1' to '9' is a given and any other
// character an empty cell ('0' or '.'); a solution holds '1' to '9' only.
using CompleteGrid = std::array<char, 81>;

enum class SolutionKind { Unique, Multiple, None };

struct CompleteResult {
    SolutionKind Kind = SolutionKind::None;
    // The first solution found; meaningful when Kind is not None.
    CompleteGrid Solution{};
};

// Finds the solutions of a puzzle by propagation and guessing, exhausting the
// search, so every answer is exact. Givens that repeat a digit in a row, column
// or block make a puzzle without solution. Nothing is allocated while solving.
class CompleteSolver {
public:
    // A solution and whether it is the only one: the search goes on to look
    // for a second.
    CompleteResult Solve(const CompleteGrid& cells);

    // The number of solutions, counting stops at limit.
    std::size_t CountSolutions(const CompleteGrid& cells, std::size_t limit);

    // The first solution the search meets, without a look for a second one.
    std::optional<CompleteGrid> FindAnySolution(const CompleteGrid& cells);
};
