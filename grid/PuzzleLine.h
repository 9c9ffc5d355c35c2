// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <string>
#include <string_view>

// The one grammar of a puzzle line, which the command-line solver, the puzzle
// files and the clipboard share: 81 cells in row-major order, "1" to "9" a
// given, "0", "." or "_" an empty cell.

// The digit a cell character stands for: 1 to 9 for a given, 0 for an empty
// cell, -1 for a character that is no cell.
constexpr int CellDigit(char32_t c) {
    if (c >= U'1' && c <= U'9')
        return CharDigit(c);
    return c == U'0' || c == U'.' || c == U'_' ? 0 : -1;
}

// Blank lines and comments, lines whose first character other than a blank is
// "#", are skipped; white space after the cells (a CR of a CR LF file among
// it) is ignored. Any other line is a puzzle or invalid.
enum class LineKind { Skip, Puzzle, Invalid };

struct ParsedLine {
    LineKind Kind = LineKind::Skip;
    ::Digits Digits{};  // the cells of a puzzle
    std::string Reason; // why a line is invalid
};

inline ParsedLine ParsePuzzleLine(std::string_view line) {
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    ParsedLine parsed;
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start]))
        ++start;
    if (start == line.size() || line[start] == '#')
        return parsed;

    parsed.Kind = LineKind::Invalid;
    for (std::size_t i = 0; i < line.size() && i < CellCount; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const int digit = CellDigit(byte);
        if (digit < 0) {
            parsed.Reason = "cell " + std::to_string(i + 1) + " is ";
            parsed.Reason += byte >= 0x21 && byte < 0x7F ? "'" + std::string(1, line[i]) + "'"
                                                         : "byte " + std::to_string(byte);
            parsed.Reason += ", not a digit, '.' or '_'";
            return parsed;
        }
        parsed.Digits[static_cast<int>(i)] = static_cast<std::uint8_t>(digit);
    }
    if (line.size() != CellCount) {
        parsed.Reason = "expected 81 cells, found " + std::to_string(line.size());
        return parsed;
    }
    parsed.Kind = LineKind::Puzzle;
    return parsed;
}

// The puzzle as one line of 81 characters, empty (".", or "0" as the
// command-line solver prints a grid) for an empty cell.
inline std::string FormatPuzzleLine(const Digits& digits, char empty = '.') {
    std::string line;
    line.reserve(CellCount);
    for (const int digit : digits)
        line += digit >= 1 && digit <= 9 ? DigitChar(digit) : empty;
    return line;
}

// The digits as 81 characters "0" to "9".
inline std::string DigitsText(const Digits& digits) {
    return FormatPuzzleLine(digits, '0');
}
