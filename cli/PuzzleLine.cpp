// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleLine.h"

#include <fstream>
#include <stdexcept>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

ParsedLine ParsePuzzleLine(std::string_view line) {
    ParsedLine parsed;
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    if (start == line.size() || line[start] == '#')
        return parsed;

    parsed.Kind = LineKind::Invalid;
    for (std::size_t i = 0; i < line.size() && i < 81; ++i) {
        const char c = line[i];
        if (c >= '0' && c <= '9')
            parsed.Cells[i] = c;
        else if (c == '.')
            parsed.Cells[i] = '0';
        else {
            const unsigned char byte = static_cast<unsigned char>(c);
            parsed.Reason = "cell " + std::to_string(i + 1) + " is ";
            parsed.Reason += byte >= 0x21 && byte < 0x7F ? "'" + std::string(1, c) + "'"
                                                         : "byte " + std::to_string(byte);
            parsed.Reason += ", not a digit or '.'";
            return parsed;
        }
    }
    if (line.size() != 81) {
        parsed.Reason = "expected 81 cells, found " + std::to_string(line.size());
        return parsed;
    }
    parsed.Kind = LineKind::Puzzle;
    return parsed;
}

std::vector<PuzzleCells> ReadPuzzleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<PuzzleCells> puzzles;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        const ParsedLine parsed = ParsePuzzleLine(line);
        if (parsed.Kind == LineKind::Invalid)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + parsed.Reason);
        if (parsed.Kind == LineKind::Puzzle)
            puzzles.push_back(parsed.Cells);
    }
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return puzzles;
}
