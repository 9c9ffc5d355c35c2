// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hint.h"

#include "CompleteSolver.h"
#include "WhereItGoesWrong.h"

Hint FindHint(const Digits& cells) {
    Hint hint;
    hint.Marked = RepeatedCells(cells);
    for (const bool marked : hint.Marked)
        if (marked) {
            hint.Kind = HintKind::Repeated;
            return hint;
        }
    const PencilGrid grid = PencilGridOf(cells);
    if (const std::optional<ContradictionSign> sign = FindSign(grid)) {
        hint.Kind = HintKind::Contradiction;
        hint.Sign = *sign;
        return hint;
    }
    bool full = true;
    for (int cell = 0; cell < CellCount; ++cell)
        full &= cells[cell] != 0;
    if (full) {
        hint.Kind = HintKind::Complete;
        return hint;
    }
    if (const std::optional<SingleStep> step = NextSingle(grid)) {
        hint.Kind = HintKind::Step;
        hint.Step = *step;
        return hint;
    }
    hint.Solvable = CompleteSolver().FindAnySolution(cells).has_value();
    return hint;
}
