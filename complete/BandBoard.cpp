#include "BandBoard.h"

#include "BandTables.h"

#include <algorithm>
#include <bit>

using namespace BandTables;

namespace {

constexpr std::uint32_t RowOf(int bandCell) {
    return RowBits << (9 * (bandCell / 9));
}

constexpr std::uint32_t BlockOf(int bandCell) {
    return 0x1C0E07u << (3 * (bandCell % 9 / 3));
}

// For Candidates[i], the indices of the same digit in the other two bands.
constexpr auto OtherBands = [] {
    std::array<std::array<std::uint8_t, 2>, 27> table{};
    for (int i = 0; i < 27; ++i)
        for (int k = 1; k <= 2; ++k)
            table[i][k - 1] = static_cast<std::uint8_t>(i - i % 3 + (i % 3 + k) % 3);
    return table;
}();

} // namespace

inline void BandBoard::Remove(int i, std::uint32_t cells) {
    const std::uint32_t before = Candidates[i];
    Candidates[i] = before & ~cells;
    Changed |= static_cast<std::uint32_t>((before & cells) != 0) << i;
}

bool BandBoard::SetGivens(const std::array<char, 81>& cells) {
    // The given cells of each digit and band; entries 27 to 29 collect the
    // empty cells, so the loop has no branch on the cell text to mispredict.
    std::array<std::uint32_t, 30> given{};
    for (int b = 0; b < 3; ++b)
        for (int p = 0; p < 27; ++p) {
            const unsigned d = static_cast<unsigned char>(cells[27 * b + p]) - '1';
            given[3 * std::min(d, 9u) + b] |= 1u << p;
        }
    Open = {given[27], given[28], given[29]};

    // Nonzero when a digit is given twice in a row, block or column.
    std::uint32_t repeats = 0;
    for (int d = 0; d < 9; ++d) {
        std::uint32_t columns[3];
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t ofD = given[3 * d + b];
            const std::uint32_t r0 = ofD & RowBits;
            const std::uint32_t r1 = (ofD >> 9) & RowBits;
            const std::uint32_t r2 = ofD >> 18;
            const std::uint32_t shape = RowShape[r0] | RowShape[r1] << 3 | RowShape[r2] << 6;
            // The mini-rows of one block are shape bits k, k + 3 and k + 6.
            const std::uint32_t b0 = shape & 0x49;
            const std::uint32_t b1 = (shape >> 1) & 0x49;
            const std::uint32_t b2 = (shape >> 2) & 0x49;
            repeats |= (r0 & (r0 - 1)) | (r1 & (r1 - 1)) | (r2 & (r2 - 1)) | (b0 & (b0 - 1)) |
                       (b1 & (b1 - 1)) | (b2 & (b2 - 1));
            columns[b] = FoldRows(ofD);
            Candidates[3 * d + b] = (Open[b] & ~ShapeLines[shape]) | ofD;
        }
        repeats |=
            (columns[0] & columns[1]) | (columns[0] & columns[2]) | (columns[1] & columns[2]);
        const std::uint32_t taken = SpreadColumns(columns[0] | columns[1] | columns[2]);
        for (int b = 0; b < 3; ++b)
            Candidates[3 * d + b] &= ~taken | given[3 * d + b];
    }
    Changed = (1u << 27) - 1;
    return repeats == 0;
}

void BandBoard::Place(int cell, int d) {
    const int b = cell / 27;
    const int p = cell % 27;
    const std::uint32_t bit = 1u << p;
    const int i = 3 * d + b;
    // The row loses more than the cell alone: the cell is open, so its row
    // has another place for d.
    const std::uint32_t keep = Candidates[i];
    for (int k = b; k < 27; k += 3)
        Remove(k, bit);
    Candidates[i] = (keep & ~RowOf(p)) | bit;
    Changed |= 1u << i;
    Open[b] &= ~bit;
}

void BandBoard::Exclude(int cell, int d) {
    Remove(3 * d + cell / 27, 1u << (cell % 27));
}

// One digit in one band. The mini-rows that fit no permutation go; a row left
// with one cell places the digit there; a block left with one column claims it
// from the other two bands. Placing needs no more than clearing the cell from
// the other digits: the permutation has already emptied the rest of its block.
// The result depends on Candidates[i] alone, so it stays settled until a cell
// goes from there.
inline bool BandBoard::UpdateDigitBand(int i) {
    std::uint32_t cells = Candidates[i];
    const std::uint32_t shape = RowShape[cells & RowBits] | RowShape[(cells >> 9) & RowBits] << 3 |
                                RowShape[cells >> 18] << 6;
    const std::uint32_t kept = Permutations[shape];
    if (kept == 0)
        return false;
    cells &= ShapeCells[kept];

    const std::uint32_t claimed = SpreadColumns(ClaimedColumns[FoldRows(cells)]);
    Remove(OtherBands[i][0], claimed);
    Remove(OtherBands[i][1], claimed);

    const unsigned b = static_cast<unsigned>(i) % 3;
    const std::uint32_t lone = LoneCell[cells & RowBits] | LoneCell[(cells >> 9) & RowBits] << 9 |
                               static_cast<std::uint32_t>(LoneCell[cells >> 18]) << 18;
    if (const std::uint32_t placed = lone & Open[b]) {
        Open[b] &= ~placed;
        std::uint32_t changed = 0;
#pragma GCC unroll 9
        for (unsigned d = 0; d < 9; ++d) {
            const std::uint32_t before = Candidates[3 * d + b];
            Candidates[3 * d + b] = before & ~placed;
            changed |= static_cast<std::uint32_t>((before & placed) != 0) << (3 * d + b);
        }
        Changed |= changed & ~(1u << i);
    }
    Candidates[i] = cells;
    return true;
}

// Cells with one candidate left. Each gets its digit placed as Place does; the
// other digits are already gone from it.
BandBoard::Singles BandBoard::PlaceNakedSingles() {
    Singles result = Singles::NoneFound;
    for (int b = 0; b < 3; ++b) {
        std::uint32_t once = 0;
        std::uint32_t twice = 0;
        for (int d = 0; d < 9; ++d) {
            twice |= once & Candidates[3 * d + b];
            once |= Candidates[3 * d + b];
        }
        if (Open[b] & ~once)
            return Singles::EmptyCell;
        std::uint32_t singles = once & ~twice & Open[b];
        if (!singles)
            continue;
        result = Singles::Placed;
        Open[b] &= ~singles;
        do {
            const int p = std::countr_zero(singles);
            const std::uint32_t bit = 1u << p;
            int i = b;
            while (i < 27 && !(Candidates[i] & bit))
                i += 3;
            // Gone when a single before it in the row had the same digit.
            if (i >= 27)
                return Singles::EmptyCell;
            Remove(i, RowOf(p) & ~bit);
            singles &= singles - 1;
        } while (singles);
    }
    return result;
}

// The same permutation rule across the bands: in each stack a digit takes one
// column per band and one band per column. Columns of a stack that fit no
// permutation lose the digit in their band; this also finds a column with one
// place left for the digit.
bool BandBoard::UpdateStacks(int d) {
    const std::uint32_t f0 = FoldRows(Candidates[3 * d]);
    const std::uint32_t f1 = FoldRows(Candidates[3 * d + 1]);
    const std::uint32_t f2 = FoldRows(Candidates[3 * d + 2]);
    std::uint32_t a0 = 0;
    std::uint32_t a1 = 0;
    std::uint32_t a2 = 0;
    for (int shift = 0; shift < 9; shift += 3) {
        const std::uint32_t shape =
            (f0 >> shift & 7) | (f1 >> shift & 7) << 3 | (f2 >> shift & 7) << 6;
        const std::uint32_t kept = Permutations[shape];
        if (kept == 0)
            return false;
        a0 |= (kept & 7) << shift;
        a1 |= (kept >> 3 & 7) << shift;
        a2 |= (kept >> 6) << shift;
    }
    Remove(3 * d, SpreadColumns(~a0 & RowBits));
    Remove(3 * d + 1, SpreadColumns(~a1 & RowBits));
    Remove(3 * d + 2, SpreadColumns(~a2 & RowBits));
    return true;
}

bool BandBoard::Propagate() {
    std::uint32_t stacksDue = 0;
    for (;;) {
        while (Changed) {
            const int i = std::countr_zero(Changed);
            Changed &= Changed - 1;
            stacksDue |= 1u << (i / 3);
            if (!UpdateDigitBand(i))
                return false;
        }
        switch (PlaceNakedSingles()) {
        case Singles::NoneFound:
            break;
        case Singles::EmptyCell:
            return false;
        case Singles::Placed:
            continue;
        }
        for (; stacksDue; stacksDue &= stacksDue - 1)
            if (!UpdateStacks(std::countr_zero(stacksDue)))
                return false;
        if (!Changed)
            return true;
    }
}

// Of the cells with two candidates, the one with the most open peers: either
// digit placed there reaches the most of the grid, so both branches propagate
// further. That halves the guesses on hard puzzles against taking the first.
BandBoard::Guess BandBoard::ChooseGuess() const {
    int cell = -1;
    int mostPeers = -1;
    for (int b = 0; b < 3; ++b) {
        std::uint32_t once = 0;
        std::uint32_t twice = 0;
        std::uint32_t thrice = 0;
        for (int d = 0; d < 9; ++d) {
            thrice |= twice & Candidates[3 * d + b];
            twice |= once & Candidates[3 * d + b];
            once |= Candidates[3 * d + b];
        }
        for (std::uint32_t pairs = twice & ~thrice & Open[b]; pairs; pairs &= pairs - 1) {
            const int p = std::countr_zero(pairs);
            const std::uint32_t column = SpreadColumns(1u << (p % 9));
            const int peers = std::popcount(Open[b] & (RowOf(p) | BlockOf(p))) +
                              std::popcount(Open[(b + 1) % 3] & column) +
                              std::popcount(Open[(b + 2) % 3] & column);
            if (peers > mostPeers) {
                mostPeers = peers;
                cell = 27 * b + p;
            }
        }
    }
    // Rare: no open cell has two candidates. Count them cell by cell.
    if (cell < 0) {
        int fewest = 10;
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t open = Open[b]; open; open &= open - 1) {
                const int p = std::countr_zero(open);
                int count = 0;
                for (int d = 0; d < 9; ++d)
                    count += (Candidates[3 * d + b] >> p) & 1;
                if (count < fewest) {
                    fewest = count;
                    cell = 27 * b + p;
                }
            }
    }
    const std::uint32_t bit = 1u << (cell % 27);
    int d = 0;
    while (!(Candidates[3 * d + cell / 27] & bit))
        ++d;
    return {cell, d};
}

void BandBoard::Write(std::array<char, 81>& cells) const {
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t set = Candidates[3 * d + b]; set; set &= set - 1)
                cells[27 * b + std::countr_zero(set)] = static_cast<char>('1' + d);
}
