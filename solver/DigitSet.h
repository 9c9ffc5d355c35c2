// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstdint>

// The candidates of one cell: bit d stands for digit d (1 to 9). Bits 0 and
// 10 to 15 are always clear, so a value outside 1 to 9 is never a member and
// including or excluding one leaves the set unchanged.
struct DigitSet {
    std::uint16_t Bits = 0;

    static constexpr std::uint16_t DigitMask = 0x3FE;

    static constexpr std::uint16_t BitOf(int d) {
        return d >= 1 && d <= 9 ? static_cast<std::uint16_t>(1u << d) : 0;
    }

    constexpr void Clear() { Bits = 0; }
    constexpr void Include(int d) { Bits |= BitOf(d); }
    constexpr void Exclude(int d) { Bits &= static_cast<std::uint16_t>(~BitOf(d)); }
    constexpr bool Contains(int d) const { return (Bits & BitOf(d)) != 0; }
    constexpr bool IsSingle() const { return Bits != 0 && (Bits & (Bits - 1)) == 0; }

    friend constexpr bool operator==(DigitSet, DigitSet) = default;
};

// Member counts of every set, indexed by its bits 1 to 9: a table is quicker
// than the library's population count on processors without an instruction
// for it.
inline constexpr auto MemberCounts = [] {
    std::array<std::uint8_t, 512> counts{};
    for (unsigned i = 0; i < counts.size(); ++i)
        counts[i] = static_cast<std::uint8_t>(std::popcount(i));
    return counts;
}();

// Number of members, 0 to 9.
constexpr int CountCandidates(DigitSet set) {
    return MemberCounts[(set.Bits & DigitSet::DigitMask) >> 1];
}

// Smallest member; 0 for the empty set.
constexpr int FirstCandidate(DigitSet set) {
    return set.Bits == 0 ? 0 : std::countr_zero(set.Bits);
}

// The n-th smallest member counting from 1; 0 when the set has fewer than n
// members or n is below 1.
constexpr int NthCandidate(DigitSet set, int n) {
    if (n < 1)
        return 0;
    std::uint16_t bits = set.Bits;
    for (int i = 1; i < n && bits != 0; ++i)
        bits &= static_cast<std::uint16_t>(bits - 1);
    return bits == 0 ? 0 : std::countr_zero(bits);
}

// {1, ..., 9}: stands for a cell that shows 0, and tells whether a number is a
// digit 1 to 9.
inline constexpr DigitSet AllDigits{DigitSet::DigitMask};
