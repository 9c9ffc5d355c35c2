// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleLine.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// The digits of a puzzle line ("0", "." or "_" for an empty cell); a line
// that is no puzzle is a mistake in the test and throws.
inline Digits LineDigits(std::string_view line) {
    const ParsedLine parsed = ParsePuzzleLine(line);
    if (parsed.Kind != LineKind::Puzzle)
        throw std::invalid_argument("not a puzzle line: " + std::string(line));
    return parsed.Digits;
}

// Digits in test failures as their 81 characters, "0" for an empty cell.
inline void PrintTo(const Digits& digits, std::ostream* out) {
    *out << DigitsText(digits);
}

// A solved grid, for the tests that need one whole.
inline const std::string SolvedLine =
    "693784512487512936125963874932651487568247391741398625319475268856129743274836159";
