// SPDX-License-Identifier: GPL-3.0-or-later
#include "DigitSet.h"

#include <gtest/gtest.h>

namespace {

DigitSet Of(std::initializer_list<int> digits) {
    DigitSet set;
    for (const int d : digits)
        set.Include(d);
    return set;
}

TEST(DigitSet, OnlyDigitsOneToNineAreEverMembers) {
    DigitSet set;
    for (const int outside : {-1, 0, 10, 15, 16, 1000}) {
        set.Include(outside);
        EXPECT_FALSE(set.Contains(outside)) << outside;
    }
    EXPECT_EQ(set.Bits, 0);

    set = AllDigits;
    set.Exclude(0);
    set.Exclude(10);
    EXPECT_EQ(set, AllDigits);
    set.Exclude(5);
    EXPECT_FALSE(set.Contains(5));
    EXPECT_EQ(CountCandidates(set), 8);
}

TEST(DigitSet, CountFirstAndNthCandidate) {
    struct Case {
        DigitSet Set;
        int N;
        int Nth;
        int First;
        int Count;
    };
    const Case cases[] = {
        {Of({2, 5, 7}), 1, 2, 2, 3}, {Of({2, 5, 7}), 2, 5, 2, 3}, {Of({2, 5, 7}), 3, 7, 2, 3},
        {Of({2, 5, 7}), 4, 0, 2, 3}, {Of({2, 5, 7}), 0, 0, 2, 3}, {Of({2, 5, 7}), -3, 0, 2, 3},
        {Of({}), 1, 0, 0, 0},        {AllDigits, 9, 9, 1, 9},     {AllDigits, 10, 0, 1, 9},
        {Of({9}), 1, 9, 9, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NthCandidate(c.Set, c.N), c.Nth) << c.Set.Bits << " n=" << c.N;
        EXPECT_EQ(FirstCandidate(c.Set), c.First) << c.Set.Bits;
        EXPECT_EQ(CountCandidates(c.Set), c.Count) << c.Set.Bits;
    }
}

} // namespace
