// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandSearch.h"

std::size_t SearchSolutions(BandBoard board, std::size_t limit, Digits* first) {
    if (limit == 0)
        return 0;
    // A waiting board stands for a guess whose placed digit is on the current
    // path, each in a cell of its own, so there are never more than 81.
    std::array<BandBoard, 81> waiting;
    int depth = 0;
    std::size_t found = 0;
    for (;;) {
        if (board.Propagate()) {
            if (!board.IsSolved()) {
                const BandBoard::Guess guess = board.ChooseGuess(limit == 1);
                waiting[depth] = board;
                waiting[depth].Exclude(guess.Cell, guess.Digit);
                ++depth;
                board.Place(guess.Cell, guess.Digit);
                continue;
            }
            if (found == 0 && first)
                board.Write(*first);
            if (++found == limit)
                return found;
        }
        if (depth == 0)
            return found;
        board = waiting[--depth];
    }
}
