// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverEngine.h"

namespace {

// Calls report(pattern, d, number) for every digit d that more than one given
// holds in one unit, rows first, then columns, then blocks; pattern is the
// unit's line of the report and number the unit's, from 1.
template <typename Report> void ForEachDuplicate(const CandidateGrid& grid, Report report) {
    const auto checkUnit = [&](auto cellAt, const char* pattern, int number) {
        int tally[10] = {};
        for (int k = 0; k < 9; ++k) {
            const DigitSet set = grid[cellAt(k)];
            if (set.IsSingle())
                ++tally[FirstCandidate(set)];
        }
        for (int d = 1; d <= 9; ++d)
            if (tally[d] > 1)
                report(pattern, d, number);
    };
    for (int row = 0; row < 9; ++row)
        checkUnit([row](int k) { return CellIndex(row, k); }, DuplicateInRow, row + 1);
    for (int column = 0; column < 9; ++column)
        checkUnit([column](int k) { return CellIndex(k, column); }, DuplicateInColumn, column + 1);
    for (int block = 0; block < 9; ++block)
        checkUnit([block](int k) { return BlockCell(block, k); }, DuplicateInBlock, block + 1);
}

} // namespace

// The report is written only when there is something to report, so a run
// without duplicates allocates nothing here.
bool SolverEngine::HasDuplicates(const CandidateGrid& grid) {
    bool found = false;
    ForEachDuplicate(grid, [&found](const char*, int, int) { found = true; });
    if (!found)
        return false;
    std::string report = screen.Translated(DuplicatesHeader);
    ForEachDuplicate(grid, [&](const char* pattern, int d, int number) {
        report += FillIn(screen.Translated(pattern), {std::to_string(d), std::to_string(number)});
    });
    report += screen.Translated(DuplicatesFooter);
    screen.ShowError(report);
    return true;
}

bool SolverEngine::HasEmptyCell(const CandidateGrid& grid) {
    bool empty = false;
    for (const DigitSet set : grid)
        empty |= set.Bits == 0;
    return empty;
}
