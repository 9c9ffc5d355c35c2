// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompleteSolver.h"

#include "BandBoard.h"
#include "BandSearch.h"

CompleteResult CompleteSolver::Solve(const Digits& cells) {
    CompleteResult result;
    BandBoard board;
    if (!board.SetGivens(cells)) {
        result.Kind = SolutionKind::RepeatedGivens;
        return result;
    }
    switch (SearchSolutions(board, 2, &result.Solution)) {
    case 0:
        result.Kind = SolutionKind::None;
        break;
    case 1:
        result.Kind = SolutionKind::Unique;
        break;
    default:
        result.Kind = SolutionKind::Multiple;
        break;
    }
    return result;
}

std::size_t CompleteSolver::CountSolutions(const Digits& cells, std::size_t limit) {
    BandBoard board;
    if (!board.SetGivens(cells))
        return 0;
    return SearchSolutions(board, limit, nullptr);
}

std::optional<Digits> CompleteSolver::FindAnySolution(const Digits& cells) {
    BandBoard board;
    Digits solution;
    if (!board.SetGivens(cells) || SearchSolutions(board, 1, &solution) == 0)
        return std::nullopt;
    return solution;
}

bool CompleteSolver::HasRepeatedGivens(const Digits& cells) {
    BandBoard board;
    return !board.SetGivens(cells);
}
