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

// The digits that exactly one of nine cells holds.
template <typename CellAt> std::uint16_t HeldOnce(const CandidateGrid& grid, CellAt cellAt) {
    std::uint16_t once = 0, more = 0;
    for (int k = 0; k < 9; ++k) {
        const std::uint16_t bits = grid[cellAt(k)].Bits;
        more |= once & bits;
        once |= bits;
    }
    return once & static_cast<std::uint16_t>(~more);
}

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

void SolverEngine::PlaceNakedSingles(CandidateGrid& grid) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (grid[cell].IsSingle())
            PlaceDigit(grid, cell / 9, cell % 9, FirstCandidate(grid[cell]));
}

void SolverEngine::PlaceNakedSinglesByBlock(CandidateGrid& grid) {
    for (int block = 0; block < 9; ++block)
        for (int k = 0; k < 9; ++k) {
            const int cell = BlockCell(block, k);
            if (grid[cell].IsSingle())
                PlaceDigit(grid, cell / 9, cell % 9, FirstCandidate(grid[cell]));
        }
}

// One unit (block, row or column): the digits held by exactly one cell, tallied
// before any placement, are placed in ascending order in every cell that still
// holds them when the scan reaches it. Returns the placements made.
template <typename CellAt>
static int PlaceHiddenSingles(SolverEngine& engine, CandidateGrid& grid, CellAt cellAt) {
    std::uint16_t digits = HeldOnce(grid, cellAt);
    int placed = 0;
    while (digits != 0) {
        const int d = std::countr_zero(digits);
        digits &= static_cast<std::uint16_t>(digits - 1);
        for (int k = 0; k < 9; ++k) {
            const int cell = cellAt(k);
            if (grid[cell].Contains(d)) {
                engine.PlaceDigit(grid, cell / 9, cell % 9, d);
                ++placed;
            }
        }
    }
    return placed;
}

void SolverEngine::PlaceHiddenSinglesInBlocks(CandidateGrid& grid) {
    for (int block = 0; block < 9; ++block)
        PlaceHiddenSingles(*this, grid, [block](int k) { return BlockCell(block, k); });
}

void SolverEngine::PlaceHiddenSinglesInLines(CandidateGrid& grid, int& count) {
    for (int row = 0; row < 9; ++row)
        PlaceHiddenSingles(*this, grid, [row](int k) { return CellIndex(row, k); });
    for (int column = 0; column < 9; ++column)
        count += PlaceHiddenSingles(*this, grid, [column](int k) { return CellIndex(k, column); });
}

void SolverEngine::Propagate(CandidateGrid& grid, int& count) {
    int previous;
    do {
        previous = count;
        screen.SetProgress(count);
        count = 0;
        PlaceNakedSingles(grid);
        PlaceNakedSinglesByBlock(grid);
        PlaceHiddenSinglesInBlocks(grid);
        PlaceHiddenSinglesInLines(grid, count);
        if (TrainingMode)
            PauseForStep();
    } while (count != previous);
}
