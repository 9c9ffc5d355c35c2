#include "CompleteSolver.h"

#include "BandBoard.h"
#include "BandSearch.h"

namespace {

// False when a given cannot stand: its digit is already gone from its cell
// because a given before it repeats the digit in its row. Repeats in a column
// or block surface as a contradiction when the search propagates.
bool PlaceGivens(const CompleteGrid& cells, BandBoard& board) {
    board.Reset();
    for (int cell = 0; cell < 81; ++cell)
        if (cells[cell] >= '1' && cells[cell] <= '9' && !board.Place(cell, cells[cell] - '1'))
            return false;
    return true;
}

} // namespace

CompleteResult CompleteSolver::Solve(const CompleteGrid& cells) {
    CompleteResult result;
    BandBoard board;
    if (!PlaceGivens(cells, board))
        return result;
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

std::size_t CompleteSolver::CountSolutions(const CompleteGrid& cells, std::size_t limit) {
    BandBoard board;
    if (!PlaceGivens(cells, board))
        return 0;
    return SearchSolutions(board, limit, nullptr);
}

std::optional<CompleteGrid> CompleteSolver::FindAnySolution(const CompleteGrid& cells) {
    BandBoard board;
    CompleteGrid solution;
    if (!PlaceGivens(cells, board) || SearchSolutions(board, 1, &solution) == 0)
        return std::nullopt;
    return solution;
}
