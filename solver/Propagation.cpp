// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverEngine.h"

namespace {

// The 20 peers of every cell: the other cells of its row, column and block.
struct PeerTable {
    std::array<std::array<std::uint8_t, 20>, CellCount> Peers{};

    constexpr PeerTable() {
        for (int cell = 0; cell < CellCount; ++cell) {
            const int row = cell / 9, column = cell % 9;
            int n = 0;
            for (int other = 0; other < CellCount; ++other) {
                const int r = other / 9, c = other % 9;
                const bool peer = r == row || c == column || BlockOf(r, c) == BlockOf(row, column);
                if (peer && other != cell)
                    Peers[cell][n++] = static_cast<std::uint8_t>(other);
            }
        }
    }
};

constexpr PeerTable Table;

// The nine cells of every unit, each in scan order: rows 0 to 8 from the left,
// columns 0 to 8 from the top, blocks 0 to 8 in row-major order.
struct UnitTable {
    std::array<std::array<std::uint8_t, 9>, 27> Cells{};

    constexpr UnitTable() {
        for (int unit = 0; unit < 9; ++unit)
            for (int k = 0; k < 9; ++k) {
                Cells[unit][k] = static_cast<std::uint8_t>(CellIndex(unit, k));
                Cells[9 + unit][k] = static_cast<std::uint8_t>(CellIndex(k, unit));
                Cells[18 + unit][k] = static_cast<std::uint8_t>(BlockCell(unit, k));
            }
    }
};

constexpr UnitTable Units;

// The units of every cell and its position in each: row, column, block.
struct CellUnitTable {
    std::array<std::array<std::uint8_t, 3>, CellCount> Unit{};
    std::array<std::array<std::uint8_t, 3>, CellCount> Position{};

    constexpr CellUnitTable() {
        for (int unit = 0; unit < 27; ++unit)
            for (int k = 0; k < 9; ++k) {
                const int cell = Units.Cells[unit][k];
                Unit[cell][unit / 9] = static_cast<std::uint8_t>(unit);
                Position[cell][unit / 9] = static_cast<std::uint8_t>(k);
            }
    }
};

constexpr CellUnitTable CellUnits;
constexpr int FirstRow = 0, FirstColumn = 9, FirstBlock = 18;

} // namespace

void SolverEngine::PlaceDigit(CandidateGrid& grid, int row, int column, int d) {
    const int cell = CellIndex(row, column);
    const std::uint16_t keep = static_cast<std::uint16_t>(~DigitSet::BitOf(d));
    for (const std::uint8_t peer : Table.Peers[cell])
        grid[peer].Bits &= keep;
    grid[cell].Clear();
    grid[cell].Include(d);
    screen.SetCellText(cell, d);
}

void SolverEngine::Place(CandidateGrid& grid, int cell, int d, SweepState& sweep, int unit) {
    if (sweep.Placed[cell])
        return;
    PlaceDigit(grid, cell / 9, cell % 9, d);
    if (Observer != nullptr)
        Observer->DigitPlaced(cell, d, unit);
    sweep.Placed[cell] = true;
    for (int i = 0; i < 3; ++i)
        sweep.UnitPlaced[CellUnits.Unit[cell][i]] |=
            static_cast<std::uint16_t>(1u << CellUnits.Position[cell][i]);
    sweep.NewPlacement = true;
}

void SolverEngine::NakedSingles(CandidateGrid& grid, SweepState& sweep) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (!sweep.Placed[cell] && grid[cell].IsSingle())
            Place(grid, cell, FirstCandidate(grid[cell]), sweep);
}

void SolverEngine::NakedSinglesByBlock(CandidateGrid& grid, SweepState& sweep) {
    for (int block = 0; block < 9; ++block)
        for (const std::uint8_t cell : Units.Cells[FirstBlock + block])
            if (!sweep.Placed[cell] && grid[cell].IsSingle())
                Place(grid, cell, FirstCandidate(grid[cell]), sweep);
}

// One unit: the digits that one cell holds, tallied before any placement, are
// placed in ascending order in the cell that still holds them when the scan
// reaches it. No placement adds candidates, and a placement takes only its own
// digit from the other cells, so a holder loses a tallied digit only when a
// smaller one was placed in it first. Returns the placements made.
int SolverEngine::HiddenSingles(CandidateGrid& grid, int unit, SweepState& sweep) {
    // A placed cell is the only holder of its digit: its placement is only
    // counted. The tally runs over the other cells.
    const std::uint16_t placedPositions = sweep.UnitPlaced[unit];
    int placed = CountCandidates(DigitSet{static_cast<std::uint16_t>(placedPositions << 1)});
    const std::uint16_t open = static_cast<std::uint16_t>(~placedPositions & 0x1FF);
    if (open == 0)
        return placed;

    const std::array<std::uint8_t, 9>& cells = Units.Cells[unit];
    std::uint16_t once = 0, more = 0;
    for (std::uint16_t left = open; left != 0; left &= static_cast<std::uint16_t>(left - 1)) {
        const std::uint16_t bits = grid[cells[std::countr_zero(left)]].Bits;
        more |= once & bits;
        once |= bits;
    }

    std::uint16_t digits = once & static_cast<std::uint16_t>(~more);
    while (digits != 0) {
        const int d = std::countr_zero(digits);
        digits &= static_cast<std::uint16_t>(digits - 1);
        for (std::uint16_t left = open; left != 0; left &= static_cast<std::uint16_t>(left - 1)) {
            const int cell = cells[std::countr_zero(left)];
            if (grid[cell].Contains(d)) {
                Place(grid, cell, d, sweep, unit);
                ++placed;
                break;
            }
        }
    }
    return placed;
}

void SolverEngine::HiddenSinglesInBlocks(CandidateGrid& grid, SweepState& sweep) {
    for (int block = 0; block < 9; ++block)
        HiddenSingles(grid, FirstBlock + block, sweep);
}

void SolverEngine::HiddenSinglesInLines(CandidateGrid& grid, int& count, SweepState& sweep) {
    for (int row = 0; row < 9; ++row)
        HiddenSingles(grid, FirstRow + row, sweep);
    for (int column = 0; column < 9; ++column)
        count += HiddenSingles(grid, FirstColumn + column, sweep);
}

void SolverEngine::PlaceNakedSingles(CandidateGrid& grid) {
    SweepState sweep;
    NakedSingles(grid, sweep);
}

void SolverEngine::PlaceNakedSinglesByBlock(CandidateGrid& grid) {
    SweepState sweep;
    NakedSinglesByBlock(grid, sweep);
}

void SolverEngine::PlaceHiddenSinglesInBlocks(CandidateGrid& grid) {
    SweepState sweep;
    HiddenSinglesInBlocks(grid, sweep);
}

void SolverEngine::PlaceHiddenSinglesInLines(CandidateGrid& grid, int& count) {
    SweepState sweep;
    HiddenSinglesInLines(grid, count, sweep);
}

void SolverEngine::Propagate(CandidateGrid& grid, int& count) {
    SweepState sweep;
    int previous;
    int sweepNumber = 0;
    do {
        previous = count;
        screen.SetProgress(count);
        count = 0;
        if (Observer != nullptr)
            Observer->SweepStarted(grid, ++sweepNumber);
        sweep.NewPlacement = false;
        NakedSingles(grid, sweep);
        NakedSinglesByBlock(grid, sweep);
        HiddenSinglesInBlocks(grid, sweep);
        HiddenSinglesInLines(grid, count, sweep);
        if (Observer != nullptr)
            Observer->SweepEnded(grid, count);
        if (TrainingMode) {
            PauseForStep();
            // Other commands may have read the cells into the grid meanwhile.
            sweep = SweepState{};
        } else if (!sweep.NewPlacement && count != previous) {
            // The grid did not change, so another sweep would place exactly
            // what this one placed, rewrite texts the cells already show and
            // end with the same count. Only its progress step is left to show.
            screen.SetProgress(count);
            return;
        }
    } while (count != previous);
}
