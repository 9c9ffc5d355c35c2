// SPDX-License-Identifier: GPL-3.0-or-later
#include "WhereItGoesWrong.h"

#include "BandBoard.h"
#include "BandSearch.h"
#include "Units.h"

CellMarks RepeatedCells(const Digits& cells) {
    CellMarks marked{};
    for (int unit = 0; unit < UnitCount; ++unit)
        for (int a = 0; a < 9; ++a)
            for (int b = a + 1; b < 9; ++b) {
                const int first = UnitCell(unit, a), second = UnitCell(unit, b);
                // Open cells are all 0 and would match each other, so they are left out. Two cells
                // that share both a row and a block are met twice, which only marks them again.
                if (cells[first] != 0 && cells[first] == cells[second])
                    marked[first] = marked[second] = true;
            }
    return marked;
}

// Each open cell in turn is barred from its digit in first; the first of
// those puzzles that still has a solution gives the second.
std::optional<Digits> SecondSolution(const Digits& puzzle, const Digits& first) {
    // Another solution must differ from first in at least one open cell, so barring each of them
    // in turn cannot miss it.
    for (int cell = 0; cell < CellCount; ++cell) {
        if (puzzle[cell] != 0)
            continue;
        // A new board for each cell keeps the digit barred for the last one from narrowing this
        // search.
        BandBoard board;
        if (!board.SetGivens(puzzle))
            return std::nullopt;
        // The board takes digits from 0, so a 5 is barred as 4; first must have a digit in every
        // open cell.
        board.Exclude(cell, first[cell] - 1);
        Digits second;
        if (SearchSolutions(board, 1, &second) > 0 && second != first)
            return second;
    }
    return std::nullopt;
}

CellMarks DifferingCells(const Digits& a, const Digits& b) {
    CellMarks marked{};
    for (int cell = 0; cell < CellCount; ++cell)
        marked[cell] = a[cell] != b[cell];
    return marked;
}

std::optional<ContradictionFound> FindContradiction(const Digits& puzzle) {
    ContradictionFound found;
    found.Grid = PencilGridOf(puzzle);
    for (;;) {
        // The sign is looked for before a digit is written, so Steps stays 0 when the puzzle shows
        // it as given.
        if (const std::optional<ContradictionSign> sign = FindSign(found.Grid)) {
            found.Sign = *sign;
            return found;
        }
        const std::optional<SingleStep> step = NextSingle(found.Grid);
        if (!step)
            return std::nullopt;
        found.Grid.Write(step->Cell, step->Digit);
        ++found.Steps;
    }
}

CellMarks SignCells(const ContradictionSign& sign) {
    CellMarks marked{};
    // A sign without a cell marks its whole unit, whose cells are the places its digit cannot
    // take.
    if (sign.Cell >= 0)
        marked[sign.Cell] = true;
    else
        for (int k = 0; k < 9; ++k)
            marked[UnitCell(sign.Unit, k)] = true;
    return marked;
}
