// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <cstddef>
#include <optional>

enum class SolutionKind {
    Unique,
    Multiple,
    None,
    RepeatedGivens, // a digit is given twice in a row, column or block
};

struct CompleteResult {
    SolutionKind Kind = SolutionKind::None;
    // The first solution found; meaningful when Kind is Unique or Multiple.
    Digits Solution{};
};

// Finds the solutions of a puzzle (0 for an empty cell) by propagation and
// guessing, exhausting the search, so every answer is exact. Givens that
// repeat a digit in a row, column or block have no solution. Nothing is
// allocated while solving.
class CompleteSolver {
public:
    // A solution and whether it is the only one: the search goes on to look
    // for a second.
    CompleteResult Solve(const Digits& cells);

    // The number of solutions, counting stops at limit.
    std::size_t CountSolutions(const Digits& cells, std::size_t limit);

    // The first solution the search meets, without a look for a second one.
    std::optional<Digits> FindAnySolution(const Digits& cells);

    // Whether a digit is given twice in a row, column or block.
    static bool HasRepeatedGivens(const Digits& cells);
};
