// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The candidates of a grid as one bit board per digit.
//
// The grid is cut into three bands of three rows: rows 0-2, 3-5 and 6-8. A band
// is one 32-bit word with bit 9 * r + c for row r of the band and column c, so
// bits 27 to 31 are always clear, and a cell of the grid is bit cell % 27 of
// band cell / 27. Each digit has a word per band: the work on a row, a block or
// a column of a band is a few word-wide operations and table lookups.
//
// A board is plain data with no constructor, so the search copies it to save a
// position and copies it back to return to it, with no undo.
struct BandBoard {
    // Candidates[9 * b + d]: the cells of band b where digit d + 1 may go. A
    // placed cell keeps its own digit only. The digits of a band lie side by
    // side, so that placing a cell clears it from all of them in three
    // vectors; the three words after the last are always 0, so that band 2
    // can be read that way too.
    std::array<std::uint32_t, 30> Candidates;
    // The cells of each band where no digit is placed yet.
    std::array<std::uint32_t, 3> Open;
    // Bit 9 * b + d set when Candidates[9 * b + d] has lost a cell since
    // Propagate last worked on it: SetGivens, Place and Exclude set it.
    // Propagate starts from these bits and keeps its own while it works.
    std::uint32_t Changed;

    // The board of a puzzle: cells holds 1 to 9 for a given, 0 for an empty
    // cell. Each given's digit goes from its row, column and block; Propagate
    // does the rest. False when a digit is given twice in a row, column or
    // block.
    bool SetGivens(const Digits& cells);

    // Places digit d (0 to 8) in an open cell (0 to 80) that can hold it: the
    // cell loses its other digits and its row in the band loses d.
    void Place(int cell, int d);

    // Removes digit d from the cell.
    void Exclude(int cell, int d);

    // Applies the rules until none changes a candidate: per digit and band,
    // the permutations of its mini-rows, the rows with a lone cell and the
    // columns a block claims from the other bands; per cell, the naked
    // singles; per digit and stack, the permutations across the bands. False
    // on a contradiction: an open cell without a digit, or a digit without a
    // place in a row, column or block. When it returns true with no open
    // cell, the candidates are a solution.
    bool Propagate();

    bool IsSolved() const { return (Open[0] | Open[1] | Open[2]) == 0; }

    struct Guess {
        int Cell;  // 0 to 80
        int Digit; // 0 to 8
    };
    // An open cell with two candidates and the most open peers, those with
    // two candidates counting twice, else one with the fewest candidates; and
    // its smallest digit, or with failFirst, of its two smallest the one more
    // of its peers can hold. Only after Propagate returned true with an open
    // cell.
    Guess ChooseGuess(bool failFirst = false) const;

    // The digits of a solved board.
    void Write(Digits& cells) const;

private:
    // Per band, the cells with at least one, two and three candidates. All
    // bands at once, as one vector: the fourth word is a spare.
    struct CandidateCounts {
        std::uint32_t Once[4] = {};
        std::uint32_t Twice[4] = {};
        std::uint32_t Thrice[4] = {};
    };
    CandidateCounts CountCandidates() const;

    // The rules below return the Changed bits of the digit-bands they
    // changed, or this on a contradiction.
    static constexpr std::uint32_t Contradiction = 1u << 31;

    std::uint32_t UpdateDigitBand(int i);
    std::uint32_t UpdateStacks(int d);
    std::uint32_t PlaceNakedSingles();

    // Removes cells from every digit of band b; returns the Changed bits of
    // the digits that held one of them.
    std::uint32_t ClearFromBand(int b, std::uint32_t cells);

    // The digits (bit d for digit d) that a cell of band b may hold.
    std::uint32_t DigitsOf(int b, std::uint32_t cell) const;

    // Removes cells from Candidates[i]; returns its Changed bit when that
    // changed it, else 0.
    std::uint32_t Remove(int i, std::uint32_t cells) {
        const std::uint32_t before = Candidates[i];
        Candidates[i] = before & ~cells;
        return static_cast<std::uint32_t>((before & cells) != 0) << i;
    }
};

inline std::uint32_t BandBoard::ClearFromBand(int b, std::uint32_t cells) {
    std::uint32_t* const band = &Candidates[9 * b];
#if defined(__SSE2__)
    // Four digits a vector; the third vector's last three words, of the next
    // band or spare, keep their cells.
    const auto clear = [band](int first, __m128i gone) {
        __m128i* const words = reinterpret_cast<__m128i*>(band + first);
        const __m128i before = _mm_loadu_si128(words);
        const __m128i hit = _mm_and_si128(before, gone);
        _mm_storeu_si128(words, _mm_xor_si128(before, hit));
        const __m128i missed = _mm_cmpeq_epi32(hit, _mm_setzero_si128());
        return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(missed)));
    };
    const __m128i gone = _mm_set1_epi32(static_cast<int>(cells));
    const std::uint32_t missed = clear(0, gone) | clear(4, gone) << 4 |
                                 clear(8, _mm_cvtsi32_si128(static_cast<int>(cells))) << 8;
    const std::uint32_t cleared = ~missed & 0x1FF;
#else
    std::uint32_t cleared = 0;
    for (int d = 0; d < 9; ++d) {
        const std::uint32_t before = band[d];
        band[d] = before & ~cells;
        cleared |= static_cast<std::uint32_t>((before & cells) != 0) << d;
    }
#endif
    return cleared << (9 * b);
}

inline std::uint32_t BandBoard::DigitsOf(int b, std::uint32_t cell) const {
    const std::uint32_t* const band = &Candidates[9 * b];
#if defined(__SSE2__)
    // Four digits a vector; the third vector's last three words, of the next
    // band or spare, are left out.
    const __m128i bit = _mm_set1_epi32(static_cast<int>(cell));
    const auto missing = [band, bit](int first) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(band + first));
        const __m128i none = _mm_cmpeq_epi32(_mm_and_si128(words, bit), _mm_setzero_si128());
        return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(none)));
    };
    return ~(missing(0) | missing(4) << 4 | missing(8) << 8) & 0x1FF;
#else
    std::uint32_t digits = 0;
    for (int d = 0; d < 9; ++d)
        digits |= static_cast<std::uint32_t>((band[d] & cell) != 0) << d;
    return digits;
#endif
}
