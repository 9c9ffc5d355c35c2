// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverEngine.h"

namespace {

// Appends the line "Number d in <unit> n;" for every digit that more than one
// given of the unit's nine cells holds; line is the unit's pattern.
template <typename CellAt>
bool ReportUnit(const CandidateGrid& grid, CellAt cellAt, const std::string& line, int number,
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
            report += FillIn(line, {std::to_string(d), std::to_string(number)});
        }
    return found;
}

} // namespace

bool SolverEngine::HasDuplicates(const CandidateGrid& grid) {
    std::string report = screen.Translated(DuplicatesHeader);
    const std::string inRow = screen.Translated(DuplicateInRow);
    const std::string inColumn = screen.Translated(DuplicateInColumn);
    const std::string inBlock = screen.Translated(DuplicateInBlock);
    bool found = false;
    for (int row = 0; row < 9; ++row)
        found |= ReportUnit(
            grid, [row](int k) { return CellIndex(row, k); }, inRow, row + 1, report);
    for (int column = 0; column < 9; ++column)
        found |= ReportUnit(
            grid, [column](int k) { return CellIndex(k, column); }, inColumn, column + 1, report);
    for (int block = 0; block < 9; ++block)
        found |= ReportUnit(
            grid, [block](int k) { return BlockCell(block, k); }, inBlock, block + 1, report);
    report += screen.Translated(DuplicatesFooter);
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
