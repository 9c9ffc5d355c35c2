// SPDX-License-Identifier: GPL-3.0-or-later
#include "PencilGrid.h"

#include "SolveObserver.h"
#include "Units.h"

void PencilGrid::Write(int cell, int d) {
    Values[cell] = static_cast<std::uint8_t>(d);
    for (int other = 0; other < CellCount; ++other)
        if (ArePeers(cell, other))
            Candidates[other].Exclude(d);
    Candidates[cell] = DigitSet{};
    Candidates[cell].Include(d);
}

PencilGrid PencilGridOf(const Digits& cells) {
    PencilGrid grid;
    grid.Candidates.fill(AllDigits);
    for (int cell = 0; cell < CellCount; ++cell)
        if (cells[cell] != 0)
            grid.Write(cell, cells[cell]);
    return grid;
}

namespace {

// The open cells of the unit that can take d; none when d is written there.
int PlacesFor(const PencilGrid& grid, int unit, int d, int& lastPlace) {
    int places = 0;
    for (int k = 0; k < 9; ++k) {
        const int cell = UnitCell(unit, k);
        if (grid.Values[cell] == d)
            return -1;
        if (grid.IsOpen(cell) && grid.Candidates[cell].Contains(d)) {
            ++places;
            lastPlace = cell;
        }
    }
    return places;
}

} // namespace

std::optional<SingleStep> NextSingle(const PencilGrid& grid) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (grid.IsOpen(cell) && grid.Candidates[cell].IsSingle())
            return SingleStep{cell, FirstCandidate(grid.Candidates[cell]), SolveObserver::NoUnit};
    for (const int first : {FirstBlockUnit, FirstRowUnit, FirstColumnUnit})
        for (int unit = first; unit < first + 9; ++unit)
            for (int d = 1; d <= 9; ++d) {
                int place = -1;
                if (PlacesFor(grid, unit, d, place) == 1)
                    return SingleStep{place, d, unit};
            }
    return std::nullopt;
}

std::optional<ContradictionSign> FindSign(const PencilGrid& grid) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (grid.IsOpen(cell) && CountCandidates(grid.Candidates[cell]) == 0)
            return ContradictionSign{cell, -1, 0};
    for (int unit = 0; unit < UnitCount; ++unit)
        for (int d = 1; d <= 9; ++d) {
            int place = -1;
            if (PlacesFor(grid, unit, d, place) == 0)
                return ContradictionSign{-1, unit, d};
        }
    return std::nullopt;
}
