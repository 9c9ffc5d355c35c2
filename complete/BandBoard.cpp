// SPDX-License-Identifier: GPL-3.0-or-later
#include "BandBoard.h"

#include "BandTables.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace BandTables;

namespace {

// GivenCells[9 * b + d]: the cells of band b given digit d + 1, and three
// spare words of 0 after them, like the candidates'. Any value but 1 to 9 is
// an empty cell.
std::array<std::uint32_t, 30> GivenCells(const Digits& cells) {
#if defined(__SSE2__)
    std::array<std::uint32_t, 30> given;
    given[27] = given[28] = given[29] = 0;
    // Sixteen cells a comparison, all nine digits from the same six loads:
    // no cell waits for the one before, as it would adding them one by one.
    // Cells 0 to 63, then 64 to 80: the last load ends at the last cell.
    const auto load = [&cells](int first) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells.Cells.data() + first));
    };
    const __m128i loads[6] = {load(0), load(16), load(32), load(48), load(64), load(65)};
    for (int d = 0; d < 9; ++d) {
        const __m128i digit = _mm_set1_epi8(static_cast<char>(d + 1));
        const auto match = [&](int k) {
            return std::uint64_t{
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(loads[k], digit)))};
        };
        const std::uint64_t low = match(0) | match(1) << 16 | match(2) << 32 | match(3) << 48;
        const std::uint64_t high = match(4) | (match(5) >> 15) << 16;
        given[d] = static_cast<std::uint32_t>(low) & BandBits;
        given[9 + d] = static_cast<std::uint32_t>(low >> 27) & BandBits;
        given[18 + d] = static_cast<std::uint32_t>(low >> 54 | high << 10) & BandBits;
    }
#else
    std::array<std::uint32_t, 30> given{};
    for (int cell = 0; cell < 81; ++cell)
        if (cells[cell] - 1u < 9u)
            given[9 * (cell / 27) + cells[cell] - 1] |= 1u << (cell % 27);
#endif
    return given;
}

} // namespace

bool BandBoard::SetGivens(const Digits& cells) {
    const std::array<std::uint32_t, 30> given = GivenCells(cells);
    for (int b = 0; b < 3; ++b) {
        std::uint32_t anyGiven = 0;
        for (int d = 0; d < 9; ++d)
            anyGiven |= given[9 * b + d];
        Open[b] = ~anyGiven & BandBits;
    }
    Candidates[27] = Candidates[28] = Candidates[29] = 0;
    Changed = (1u << 27) - 1;

    // Each digit leaves the rows, blocks and columns where it is given, and
    // is given twice in none of them.
#if defined(__SSE2__)
    // Four digits of a band a vector, word-wide with no table: a digit-band
    // at a time, this was a tenth of the time of the easiest puzzles.
    const __m128i zero = _mm_setzero_si128();
    const auto word = [](std::uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); };
    // The lines where part has a cell, in each lane.
    const auto linesOf = [&](__m128i part, std::uint32_t line) {
        return _mm_andnot_si128(_mm_cmpeq_epi32(part, zero), word(line));
    };
    const auto twoOrMore = [&](__m128i part) {
        return _mm_and_si128(part, _mm_sub_epi32(part, word(1)));
    };
    constexpr std::uint32_t Block = 0x1C0E07; // the first block's cells
    __m128i repeats = zero;
    for (int first = 0; first < 9; first += 4) {
        __m128i found = zero;
        __m128i ofDigits[3];
        __m128i columns[3];
        __m128i kept[3];
        for (int b = 0; b < 3; ++b) {
            const __m128i x =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&given[9 * b + first]));
            const __m128i r0 = _mm_and_si128(x, word(RowBits));
            const __m128i r1 = _mm_and_si128(_mm_srli_epi32(x, 9), word(RowBits));
            const __m128i r2 = _mm_srli_epi32(x, 18);
            const __m128i k0 = _mm_and_si128(x, word(Block));
            const __m128i k1 = _mm_and_si128(x, word(Block << 3));
            const __m128i k2 = _mm_and_si128(x, word(Block << 6));
            repeats = _mm_or_si128(
                repeats, _mm_or_si128(_mm_or_si128(_mm_or_si128(twoOrMore(r0), twoOrMore(r1)),
                                                   _mm_or_si128(twoOrMore(r2), twoOrMore(k0))),
                                      _mm_or_si128(twoOrMore(k1), twoOrMore(k2))));
            const __m128i lines = _mm_or_si128(
                _mm_or_si128(_mm_or_si128(linesOf(r0, RowBits), linesOf(r1, RowBits << 9)),
                             _mm_or_si128(linesOf(r2, RowBits << 18), linesOf(k0, Block))),
                _mm_or_si128(linesOf(k1, Block << 3), linesOf(k2, Block << 6)));
            ofDigits[b] = x;
            columns[b] = _mm_and_si128(
                _mm_or_si128(_mm_or_si128(x, _mm_srli_epi32(x, 9)), _mm_srli_epi32(x, 18)),
                word(RowBits));
            kept[b] = _mm_or_si128(_mm_andnot_si128(lines, word(Open[b])), x);
        }
        found = _mm_or_si128(
            found, _mm_or_si128(_mm_and_si128(columns[0], _mm_or_si128(columns[1], columns[2])),
                                _mm_and_si128(columns[1], columns[2])));
        const __m128i used = _mm_or_si128(columns[0], _mm_or_si128(columns[1], columns[2]));
        const __m128i taken =
            _mm_or_si128(used, _mm_or_si128(_mm_slli_epi32(used, 9), _mm_slli_epi32(used, 18)));
        for (int b = 0; b < 3; ++b) {
            const __m128i cells = _mm_andnot_si128(_mm_andnot_si128(ofDigits[b], taken), kept[b]);
            if (first < 8)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(&Candidates[9 * b + first]), cells);
            else
                Candidates[9 * b + 8] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(cells));
        }
        // The last group's other lanes are the next band's digits, or spare.
        repeats =
            _mm_or_si128(repeats, first < 8 ? found : _mm_and_si128(found, _mm_cvtsi32_si128(-1)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi32(repeats, zero)) == 0xFFFF;
#else
    std::uint32_t repeats = 0;
    for (int d = 0; d < 9; ++d) {
        std::uint32_t columns[3];
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t ofD = given[9 * b + d];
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
            Candidates[9 * b + d] = (Open[b] & ~ShapeLines[shape]) | ofD;
        }
        repeats |=
            (columns[0] & columns[1]) | (columns[0] & columns[2]) | (columns[1] & columns[2]);
        const std::uint32_t taken = SpreadColumns(columns[0] | columns[1] | columns[2]);
        for (int b = 0; b < 3; ++b)
            Candidates[9 * b + d] &= ~taken | given[9 * b + d];
    }
    return repeats == 0;
#endif
}

BandBoard::CandidateCounts BandBoard::CountCandidates() const {
    CandidateCounts counts;
#if defined(__SSE2__)
    // A vector a digit, a word a band: the three bands' rows of four digits
    // turned into columns.
    __m128i once = _mm_setzero_si128();
    __m128i twice = once;
    __m128i thrice = once;
    const auto add = [&](__m128i cells) {
        thrice = _mm_or_si128(thrice, _mm_and_si128(twice, cells));
        twice = _mm_or_si128(twice, _mm_and_si128(once, cells));
        once = _mm_or_si128(once, cells);
    };
    const auto load = [this](int k) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&Candidates[k]));
    };
    for (int first = 0; first < 8; first += 4) {
        const __m128i band0 = load(first);
        const __m128i band1 = load(9 + first);
        const __m128i band2 = load(18 + first);
        const __m128i low01 = _mm_unpacklo_epi32(band0, band1);
        const __m128i high01 = _mm_unpackhi_epi32(band0, band1);
        const __m128i low2 = _mm_unpacklo_epi32(band2, _mm_setzero_si128());
        const __m128i high2 = _mm_unpackhi_epi32(band2, _mm_setzero_si128());
        add(_mm_unpacklo_epi64(low01, low2));
        add(_mm_unpackhi_epi64(low01, low2));
        add(_mm_unpacklo_epi64(high01, high2));
        add(_mm_unpackhi_epi64(high01, high2));
    }
    add(_mm_setr_epi32(static_cast<int>(Candidates[8]), static_cast<int>(Candidates[17]),
                       static_cast<int>(Candidates[26]), 0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(counts.Once), once);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(counts.Twice), twice);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(counts.Thrice), thrice);
#else
    for (int d = 0; d < 9; ++d)
        for (int b = 0; b < 3; ++b) {
            const std::uint32_t cells = Candidates[9 * b + d];
            counts.Thrice[b] |= counts.Twice[b] & cells;
            counts.Twice[b] |= counts.Once[b] & cells;
            counts.Once[b] |= cells;
        }
#endif
    return counts;
}

void BandBoard::Place(int cell, int d) {
    const int b = cell / 27;
    const int p = cell % 27;
    const std::uint32_t bit = 1u << p;
    const int i = 9 * b + d;
    // Clears the cell from every digit, d included, then gives it back to d
    // alone in its row: no branch on the digit. Candidates[i] is marked as
    // changed without a check; at worst it gets one needless update.
    const std::uint32_t keep = Candidates[i];
    Changed |= ClearFromBand(b, bit);
    Candidates[i] = (keep & ~RowOf(p)) | bit;
    Changed |= 1u << i;
    Open[b] &= ~bit;
}

void BandBoard::Exclude(int cell, int d) {
    Changed |= Remove(9 * (cell / 27) + d, 1u << (cell % 27));
}

namespace {

// For a cell of a band: the cells of its row and block, and of its column.
// Each twice, in both halves of a word, to count two kinds of cells at once.
constexpr std::uint64_t InBothHalves(std::uint32_t cells) {
    return cells | std::uint64_t{cells} << 32;
}

constexpr auto PeerCells = [] {
    std::array<std::uint64_t, 27> table{};
    for (int p = 0; p < 27; ++p)
        table[p] = InBothHalves(RowOf(p) | BlockOf(p));
    return table;
}();

constexpr auto ColumnCells = [] {
    std::array<std::uint64_t, 27> table{};
    for (int p = 0; p < 27; ++p)
        table[p] = InBothHalves(SpreadColumns(1u << (p % 9)));
    return table;
}();

} // namespace

// Of the cells with two candidates, the one with the most peers that are open
// and, counted again, have two candidates: either digit placed there reaches
// the most of the grid, and turns the most two-candidate cells into singles,
// so both branches propagate further. Open peers alone halve the guesses on
// hard puzzles against taking the first cell; the two-candidate peers cut the
// work by a further thirtieth on top1465, and less on the other collections.
// The peers are counted with the processor's own popcount where it has one:
// without it the count is a library call, a twentieth of a hard solve. GCC
// only: clang 14 leaves the clones of a member function unresolved at link.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
BandBoard::Guess
BandBoard::ChooseGuess(bool failFirst) const {
    const CandidateCounts counts = CountCandidates();
    std::uint32_t pairCells[3];
    for (int b = 0; b < 3; ++b)
        pairCells[b] = counts.Twice[b] & ~counts.Thrice[b] & Open[b];
    // The open cells of a band in the low half of a word, its two-candidate
    // cells in the high half, so that one popcount counts both.
    std::uint64_t reach[3];
    for (int b = 0; b < 3; ++b)
        reach[b] = Open[b] | std::uint64_t{pairCells[b]} << 32;
    // The best cell as score << 7 | (127 - cell): the highest score wins, and
    // of equal scores the first cell. A maximum rather than a branch per
    // cell, which could not be foretold.
    unsigned best = 0;
    for (int b = 0; b < 3; ++b) {
        const std::uint64_t here = reach[b];
        const std::uint64_t next = reach[b == 2 ? 0 : b + 1];
        const std::uint64_t afterNext = reach[b == 0 ? 2 : b - 1];
        for (std::uint32_t pairs = pairCells[b]; pairs; pairs &= pairs - 1) {
            const int p = std::countr_zero(pairs);
            const std::uint64_t column = ColumnCells[p];
            // The column's cells of the two other bands side by side in one
            // word: the second band's moved up a bit, beside the first's.
            const int score = std::popcount(here & PeerCells[p]) +
                              std::popcount((next & column) | (afterNext & column) << 1);
            best = std::max(best, static_cast<unsigned>(score) << 7 | (127 - (27 * b + p)));
        }
    }
    int cell = 127 - static_cast<int>(best & 127);
    // Rare: no open cell has two candidates. Count them cell by cell.
    if (best == 0) {
        int fewest = 10;
        for (int b = 0; b < 3; ++b)
            for (std::uint32_t open = Open[b]; open; open &= open - 1) {
                const int p = std::countr_zero(open);
                int count = 0;
                for (int d = 0; d < 9; ++d)
                    count += (Candidates[9 * b + d] >> p) & 1;
                if (count < fewest) {
                    fewest = count;
                    cell = 27 * b + p;
                }
            }
    }
    const int b = cell / 27;
    const int p = cell % 27;
    const std::uint32_t digits = DigitsOf(b, 1u << p);
    int d = std::countr_zero(digits);
    if (const std::uint32_t others = digits & (digits - 1); failFirst && others) {
        // The digit held by more peers first: it leaves more of them, so
        // this branch settles sooner, and when it is wrong it meets its
        // contradiction sooner. A quarter fewer nodes to the first solution
        // on the hardest puzzles, a sixth on top95, a fortieth on top1465.
        const std::uint32_t sameBand = RowOf(p) | BlockOf(p);
        const auto column = static_cast<std::uint32_t>(ColumnCells[p]);
        const int next = 9 * (b == 2 ? 0 : b + 1);
        const int afterNext = 9 * (b == 0 ? 2 : b - 1);
        const auto holders = [&](int x) {
            return std::popcount(Candidates[9 * b + x] & sameBand) +
                   std::popcount((Candidates[next + x] & column) |
                                 (Candidates[afterNext + x] & column) << 1);
        };
        if (const int e = std::countr_zero(others); holders(e) > holders(d))
            d = e;
    }
    return {cell, d};
}

namespace {

// Bit k of a byte moved to bit 0 of byte k of a word.
constexpr auto SpreadBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value)
        for (unsigned k = 0; k < 8; ++k)
            if ((value >> k) & 1)
                table[value] |= std::uint64_t{1} << (8 * k);
    return table;
}();

} // namespace

// Bit-sliced: plane k holds the cells whose digit has bit k set, so the
// digits of eight cells come from one lookup a plane. Cell by cell, the
// easiest puzzles spent a twentieth of their time here.
void BandBoard::Write(Digits& cells) const {
    if constexpr (std::endian::native != std::endian::little) {
        for (int d = 0; d < 9; ++d)
            for (int b = 0; b < 3; ++b)
                for (std::uint32_t set = Candidates[9 * b + d]; set; set &= set - 1)
                    cells[27 * b + std::countr_zero(set)] = static_cast<std::uint8_t>(d + 1);
        return;
    }
    for (int b = 0; b < 3; ++b) {
        const auto of = [&](int digit) { return Candidates[9 * b + digit - 1]; };
        const std::uint32_t plane0 = of(1) | of(3) | of(5) | of(7) | of(9);
        const std::uint32_t plane1 = of(2) | of(3) | of(6) | of(7);
        const std::uint32_t plane2 = of(4) | of(5) | of(6) | of(7);
        const std::uint32_t plane3 = of(8) | of(9);
        const auto eight = [&](int first) {
            return SpreadBits[(plane0 >> first) & 0xFF] |
                   SpreadBits[(plane1 >> first) & 0xFF] << 1 |
                   SpreadBits[(plane2 >> first) & 0xFF] << 2 |
                   SpreadBits[(plane3 >> first) & 0xFF] << 3;
        };
        std::uint8_t* band = &cells[27 * b];
        const std::uint64_t words[4] = {eight(0), eight(8), eight(16), eight(24)};
        std::memcpy(band, words, 27);
    }
}
