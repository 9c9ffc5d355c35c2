#pragma once

#include <array>
#include <string>
#include <string_view>

// One puzzle line of the command-line solver: 81 cells in row-major order,
// "1" to "9" a given, "0" or "." empty. Trailing white space (a CR of a CR LF
// file among it) is ignored.
enum class LineKind { Skip, Puzzle, Invalid };

struct ParsedLine {
    LineKind Kind = LineKind::Skip;
    std::array<char, 81> Cells{}; // '0' to '9'
    std::string Reason;           // for an invalid line
};

ParsedLine ParsePuzzleLine(std::string_view line);
