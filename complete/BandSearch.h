// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BandBoard.h"

#include <cstddef>

// Depth-first search from a board that holds the givens: propagate, and when
// cells stay open, place a digit in one of them and keep the board without
// that digit to come back to. Counts the solutions until limit (0 counts
// none) and writes the first one to first when it is not null.
std::size_t SearchSolutions(BandBoard board, std::size_t limit, Digits* first);
