// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

inline constexpr int CellCount = 81;

// Cell (r, c), rows and columns 0 to 8, has index r * 9 + c.
constexpr int CellIndex(int row, int column) {
    return row * 9 + column;
}

// The digits of the 81 cells in row-major order: 1 to 9 for a digit, 0 for an
// empty cell. Every grid of plain digits passes as this one value type: a
// puzzle, a solution, a file's or the clipboard's grid. It is a struct rather
// than an alias of std::array so that it is a type of its own (a candidate
// grid is an array of 81 as well) that tests can print as a puzzle line; one
// byte a cell keeps it small enough to pass by value.
struct Digits {
    std::array<std::uint8_t, CellCount> Cells{};

    constexpr std::uint8_t& operator[](int cell) { return Cells[cell]; }
    constexpr std::uint8_t operator[](int cell) const { return Cells[cell]; }
    constexpr auto begin() { return Cells.begin(); }
    constexpr auto end() { return Cells.end(); }
    constexpr auto begin() const { return Cells.begin(); }
    constexpr auto end() const { return Cells.end(); }

    friend constexpr bool operator==(const Digits&, const Digits&) = default;
};

// The character of digit 0 to 9: "0" to "9".
constexpr char DigitChar(int digit) {
    return static_cast<char>('0' + digit);
}

// The digit of "0" to "9", -1 for any other character. Only ASCII counts: a
// wider character (a QChar's code, a code point) is never cut down to one.
constexpr int CharDigit(char32_t c) {
    return c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : -1;
}
