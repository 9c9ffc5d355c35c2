// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverEngine.h"

namespace {

// Appends "Number d in <unit> n;\n" for every digit that more than one given
// of the unit's nine cells holds.
template <typename CellAt>
bool ReportUnit(const CandidateGrid& grid, CellAt cellAt, const char* unit, int number,
                std::string& report) {
    int tally[10] = {};
    for (int k = 0; k < 9; ++k) {
        const DigitSet set = grid[cellAt(k)];
        if (set.IsSingle())
            ++tally[FirstCandidate(set)];
    }
    bool found = false;
    for (int d = 1; d <= 9; ++d)
        if (tally[d] > 1) {
            found = true;
            report += "Number " + std::to_string(d) + " in " + unit + " " + std::to_string(number) +
                      ";\n";
        }
    return found;
}

} // namespace

bool SolverEngine::HasDuplicates(const CandidateGrid& grid) {
    std::string report = DuplicatesHeader;
    bool found = false;
    for (int row = 0; row < 9; ++row)
        found |= ReportUnit(
            grid, [row](int k) { return CellIndex(row, k); }, "row", row + 1, report);
    for (int column = 0; column < 9; ++column)
        found |= ReportUnit(
            grid, [column](int k) { return CellIndex(k, column); }, "column", column + 1, report);
    for (int block = 0; block < 9; ++block)
        found |= ReportUnit(
            grid, [block](int k) { return BlockCell(block, k); }, "block", block + 1, report);
    report += DuplicatesFooter;
    if (found)
        screen.ShowError(report);
    return found;
}

bool SolverEngine::HasEmptyCell(const CandidateGrid& grid) {
    bool empty = false;
    for (const DigitSet set : grid)
        empty |= set.Bits == 0;
    return empty;
}
