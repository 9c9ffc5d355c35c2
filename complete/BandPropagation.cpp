// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandBoard.h"

#include "BandTables.h"

#include <bit>
#include <utility>

using namespace BandTables;

namespace {

// For Candidates[i], the indices of the same digit in the other two bands.
constexpr auto OtherBands = [] {
    std::array<std::array<std::uint8_t, 2>, 27> table{};
    for (int i = 0; i < 27; ++i)
        for (int k = 1; k <= 2; ++k)
            table[i][k - 1] = static_cast<std::uint8_t>((i + 9 * k) % 27);
    return table;
}();

} // namespace

// One digit in one band. The mini-rows that fit no permutation go; a row left
// with one cell places the digit there; a block left with one column claims it
// from the other two bands. Placing needs no more than clearing the cell from
// the other digits: the permutation has already emptied the rest of its block.
// The result depends on Candidates[i] alone, so it stays settled until a cell
// goes from there. Always inlined into Propagate, its only caller: GCC left
// it a call of its own, whose saving and restoring of registers, some 370
// times a puzzle, came to a fourteenth of the instructions on top1465.
[[gnu::always_inline]] inline std::uint32_t BandBoard::UpdateDigitBand(int i) {
    std::uint32_t cells = Candidates[i];
    const std::uint32_t shape = RowShape[cells & RowBits] | RowShape[(cells >> 9) & RowBits] << 3 |
                                RowShape[cells >> 18] << 6;
    const std::uint32_t kept = PermutationCells[shape];
    if (kept == 0)
        return Contradiction;
    cells &= kept;

    const std::uint32_t claimed = SpreadColumns(ClaimedColumns[FoldRows(cells)]);
    std::uint32_t changed = Remove(OtherBands[i][0], claimed) | Remove(OtherBands[i][1], claimed);

    const unsigned b = static_cast<unsigned>(i) / 9;
    const std::uint32_t lone = LoneCell[cells & RowBits] | LoneCell[(cells >> 9) & RowBits] << 9 |
                               static_cast<std::uint32_t>(LoneCell[cells >> 18]) << 18;
    if (const std::uint32_t placed = lone & Open[b]) {
        Open[b] &= ~placed;
        changed |= ClearFromBand(static_cast<int>(b), placed) & ~(1u << i);
    }
    Candidates[i] = cells;
    return changed;
}

// Cells with one candidate left. Each gets its digit placed as Place does; the
// other digits are already gone from it.
std::uint32_t BandBoard::PlaceNakedSingles() {
    std::uint32_t changed = 0;
    const CandidateCounts counts = CountCandidates();
    for (int b = 0; b < 3; ++b) {
        if (Open[b] & ~counts.Once[b])
            return Contradiction;
        const std::uint32_t singles = counts.Once[b] & ~counts.Twice[b] & Open[b];
        if (!singles)
            continue;
        Open[b] &= ~singles;
        // Digit by digit, each row of the band with a single of the digit
        // loses the digit elsewhere; two such singles in one row leave one
        // of them empty.
        for (int d = 0; d < 9; ++d) {
            const int i = 9 * b + d;
            const std::uint32_t placed = singles & Candidates[i];
            if (!placed)
                continue;
            const std::uint32_t r0 = placed & RowBits;
            const std::uint32_t r1 = (placed >> 9) & RowBits;
            const std::uint32_t r2 = placed >> 18;
            if ((r0 & (r0 - 1)) | (r1 & (r1 - 1)) | (r2 & (r2 - 1)))
                return Contradiction;
            const std::uint32_t rows =
                (r0 ? RowBits : 0) | (r1 ? RowBits << 9 : 0) | (r2 ? RowBits << 18 : 0);
            changed |= Remove(i, rows & ~placed);
        }
    }
    return changed;
}

// The same permutation rule across the bands: in each stack a digit takes one
// column per band and one band per column. Columns of a stack that fit no
// permutation lose the digit in their band; this also finds a column with one
// place left for the digit. The columns of the three bands, one band a row,
// make a word laid out as a band with stacks for blocks, so every stack's
// permutations are a few shifts of that word: a column of band r stays when
// the other two bands can take the stack's other two columns, one each.
std::uint32_t BandBoard::UpdateStacks(int d) {
    const std::uint32_t columns = FoldRows(Candidates[d]) | FoldRows(Candidates[9 + d]) << 9 |
                                  FoldRows(Candidates[18 + d]) << 18;
    // Row r of next holds band r + 1's columns, of afterNext band r + 2's;
    // shiftOne puts each stack's column j + 1 at j, shiftTwo its column j + 2
    // (j + 1 and j + 2 taken round within the stack).
    const std::uint32_t next = (columns >> 9 | columns << 18) & BandBits;
    const std::uint32_t afterNext = (columns >> 18 | columns << 9) & BandBits;
    // In every group of three bits: the first, the last, the first two and
    // the last two.
    constexpr std::uint32_t First = 0x1249249;
    constexpr std::uint32_t Last = First << 2;
    constexpr std::uint32_t FirstTwo = First | First << 1;
    constexpr std::uint32_t LastTwo = First << 1 | Last;
    const auto shiftOne = [](std::uint32_t x) { return (x >> 1 & FirstTwo) | (x << 2 & Last); };
    const auto shiftTwo = [](std::uint32_t x) { return (x >> 2 & First) | (x << 1 & LastTwo); };
    const std::uint32_t kept =
        columns & ((shiftOne(next) & shiftTwo(afterNext)) | (shiftTwo(next) & shiftOne(afterNext)));
    // A stack without a permutation keeps no column in any band.
    if (((kept | kept >> 1 | kept >> 2) & First) != First)
        return Contradiction;
    return Remove(d, SpreadColumns(~kept & RowBits)) |
           Remove(9 + d, SpreadColumns(~(kept >> 9) & RowBits)) |
           Remove(18 + d, SpreadColumns(~(kept >> 18) & RowBits));
}

bool BandBoard::Propagate() {
    // Every rule returns the digit-bands it changed, kept here rather than in
    // Changed: the next index does not wait for the update before it to
    // finish.
    std::uint32_t changed = std::exchange(Changed, 0);
    // The digit-bands updated since the stacks rule last ran; their digits
    // are due for it.
    std::uint32_t stacksDue = 0;
    for (;;) {
        // The changed digit-bands a batch at a time.
        while (changed) {
            std::uint32_t batch = std::exchange(changed, 0);
            stacksDue |= batch;
            do {
                const int i = std::countr_zero(batch);
                batch &= batch - 1;
                const std::uint32_t more = UpdateDigitBand(i);
                if (more == Contradiction)
                    return false;
                // A cell that went from Candidates[i] earlier in this batch
                // is seen by this update: it needs no other.
                changed = (changed & ~(1u << i)) | more;
            } while (batch);
        }
        // Every cell placed, with every digit-band settled, is a solution:
        // each cell holds one digit, and the updates leave each row, block
        // and column of a digit with one cell of it.
        if (IsSolved())
            return true;
        changed = PlaceNakedSingles();
        if (changed == Contradiction)
            return false;
        if (changed)
            continue;
        for (std::uint32_t digits = FoldRows(std::exchange(stacksDue, 0)); digits;
             digits &= digits - 1) {
            const std::uint32_t more = UpdateStacks(std::countr_zero(digits));
            if (more == Contradiction)
                return false;
            changed |= more;
        }
        if (!changed)
            return true;
    }
}
