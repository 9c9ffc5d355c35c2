// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"

#include <array>
#include <vector>

// The four propagation rules written as plainly as they read, with no
// shortcuts: the engine's propagation must give the same grids, counts and
// progress positions.
class ReferencePropagation {
public:
    std::vector<int> ProgressHistory;
    std::array<int, 81> Shown{}; // the last digit written to each cell, 0 if none

    void Place(CandidateGrid& g, int r, int c, int d) {
        for (int i = 0; i < 9; ++i) {
            g[r * 9 + i].Exclude(d);
            g[i * 9 + c].Exclude(d);
        }
        for (int br = r / 3 * 3; br < r / 3 * 3 + 3; ++br)
            for (int bc = c / 3 * 3; bc < c / 3 * 3 + 3; ++bc)
                g[br * 9 + bc].Exclude(d);
        g[r * 9 + c].Clear();
        g[r * 9 + c].Include(d);
        Shown[r * 9 + c] = d;
    }

    // cells: the nine cell indices of a unit in scan order.
    int Hidden(CandidateGrid& g, const std::array<int, 9>& cells) {
        int tally[10] = {};
        for (const int cell : cells)
            for (int d = 1; d <= 9; ++d)
                if (g[cell].Contains(d))
                    ++tally[d];
        int placed = 0;
        for (int d = 1; d <= 9; ++d)
            if (tally[d] == 1)
                for (const int cell : cells)
                    if (g[cell].Contains(d)) {
                        Place(g, cell / 9, cell % 9, d);
                        ++placed;
                    }
        return placed;
    }

    void Propagate(CandidateGrid& g, int& count) {
        int previous;
        do {
            previous = count;
            ProgressHistory.push_back(count);
            count = 0;
            for (int cell = 0; cell < 81; ++cell)
                if (CountCandidates(g[cell]) == 1)
                    Place(g, cell / 9, cell % 9, FirstCandidate(g[cell]));
            for (int b = 0; b < 9; ++b)
                for (int k = 0; k < 9; ++k) {
                    const int cell = BlockCell(b, k);
                    if (CountCandidates(g[cell]) == 1)
                        Place(g, cell / 9, cell % 9, FirstCandidate(g[cell]));
                }
            for (int b = 0; b < 9; ++b)
                Hidden(g, Unit([b](int k) { return BlockCell(b, k); }));
            for (int r = 0; r < 9; ++r)
                Hidden(g, Unit([r](int k) { return r * 9 + k; }));
            for (int c = 0; c < 9; ++c)
                count += Hidden(g, Unit([c](int k) { return k * 9 + c; }));
        } while (count != previous);
    }

private:
    template <typename F> static std::array<int, 9> Unit(F cellAt) {
        std::array<int, 9> cells{};
        for (int k = 0; k < 9; ++k)
            cells[k] = cellAt(k);
        return cells;
    }
};
