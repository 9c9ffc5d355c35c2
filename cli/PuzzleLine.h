// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One puzzle line of the command-line solver: 81 cells in row-major order,
// "1" to "9" a given, "0" or "." empty. Trailing white space (a CR of a CR LF
// file among it) is ignored. Blank lines and comments, lines whose first
// character other than a blank is "#", are skipped.
enum class LineKind { Skip, Puzzle, Invalid };

struct ParsedLine {
    LineKind Kind = LineKind::Skip;
    std::array<char, 81> Cells{}; // '0' to '9'
    std::string Reason;           // for an invalid line
};

ParsedLine ParsePuzzleLine(std::string_view line);

using PuzzleCells = std::array<char, 81>;

// Every puzzle of a file of puzzle lines, for the tests and benchmarks that
// read the puzzle collections. Throws std::runtime_error, naming the file,
// when it cannot be read or a line is invalid.
std::vector<PuzzleCells> ReadPuzzleFile(const std::string& path);
