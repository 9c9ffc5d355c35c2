// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// Lookup tables for the work on one digit in one band (see BandBoard.h for the
// layout). A row of a band is a 9-bit value, bit c for column c; three rows sit
// side by side in a 27-bit band word.
//
// A mini-row is the three cells that a row of the band shares with a block. A
// "shape" is a 9-bit value with bit 3 * r + k set when row r of the band still
// has a candidate in block k of the band.
namespace BandTables {

inline constexpr std::uint32_t RowBits = 0x1FF;
inline constexpr std::uint32_t BandBits = 0x7FFFFFF;

// The 3 shape bits of one row: bit k when the row has a candidate in block k.
inline constexpr auto RowShape = [] {
    std::array<std::uint8_t, 512> table{};
    for (unsigned row = 0; row < 512; ++row)
        for (unsigned k = 0; k < 3; ++k)
            if ((row >> (3 * k)) & 7)
                table[row] |= static_cast<std::uint8_t>(1u << k);
    return table;
}();

// The band cells that the mini-rows of a shape cover.
inline constexpr auto ShapeCells = [] {
    std::array<std::uint32_t, 512> table{};
    for (unsigned shape = 0; shape < 512; ++shape)
        for (unsigned bit = 0; bit < 9; ++bit)
            if ((shape >> bit) & 1)
                table[shape] |= 7u << (9 * (bit / 3) + 3 * (bit % 3));
    return table;
}();

// The rows and blocks of the band that the mini-rows of a shape lie in.
inline constexpr auto ShapeLines = [] {
    std::array<std::uint32_t, 512> table{};
    for (unsigned shape = 0; shape < 512; ++shape)
        for (unsigned bit = 0; bit < 9; ++bit)
            if ((shape >> bit) & 1)
                table[shape] |= RowBits << (9 * (bit / 3)) | 0x1C0E07u << (3 * (bit % 3));
    return table;
}();

// A digit takes exactly one cell in each row and in each block of a band, so
// its three mini-rows form a permutation: row r in block p(r). The entry is the
// union of the permutations that fit inside the shape, that is the mini-rows
// that can still hold the digit; 0 when none fits. This one step does the
// pointing and claiming between the rows and the blocks of the band.
inline constexpr auto Permutations = [] {
    constexpr int Orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::array<std::uint16_t, 512> table{};
    for (unsigned shape = 0; shape < 512; ++shape)
        for (const auto& order : Orders) {
            unsigned used = 0;
            for (int r = 0; r < 3; ++r)
                used |= 1u << (3 * r + order[r]);
            if ((shape & used) == used)
                table[shape] |= static_cast<std::uint16_t>(used);
        }
    return table;
}();

// The band cells of the mini-rows that Permutations keeps, in one lookup.
inline constexpr auto PermutationCells = [] {
    std::array<std::uint32_t, 512> table{};
    for (unsigned shape = 0; shape < 512; ++shape)
        table[shape] = ShapeCells[Permutations[shape]];
    return table;
}();

// The row itself when it has exactly one candidate, else 0.
inline constexpr auto LoneCell = [] {
    std::array<std::uint16_t, 512> table{};
    for (unsigned row = 1; row < 512; ++row)
        if ((row & (row - 1)) == 0)
            table[row] = static_cast<std::uint16_t>(row);
    return table;
}();

// From the columns where a digit may go in a band (all three rows folded into
// one 9-bit value): the columns that a block of the band needs, because they
// are the block's only column for the digit. Other bands lose them.
inline constexpr auto ClaimedColumns = [] {
    std::array<std::uint16_t, 512> table{};
    for (unsigned columns = 0; columns < 512; ++columns)
        for (unsigned k = 0; k < 3; ++k) {
            const unsigned group = (columns >> (3 * k)) & 7;
            if (group != 0 && (group & (group - 1)) == 0)
                table[columns] |= static_cast<std::uint16_t>(group << (3 * k));
        }
    return table;
}();

// The row and the block of a band cell (0 to 26), all their cells.
constexpr std::uint32_t RowOf(int bandCell) {
    return RowBits << (9 * (bandCell / 9));
}

constexpr std::uint32_t BlockOf(int bandCell) {
    return 0x1C0E07u << (3 * (bandCell % 9 / 3));
}

// A 9-bit column set repeated in all three rows of a band.
constexpr std::uint32_t SpreadColumns(std::uint32_t columns) {
    return columns | columns << 9 | columns << 18;
}

// The columns of a band word, the three rows folded into one.
constexpr std::uint32_t FoldRows(std::uint32_t cells) {
    return (cells | cells >> 9 | cells >> 18) & RowBits;
}

} // namespace BandTables
