// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleCollection.h"

#include <fstream>
#include <stdexcept>

std::vector<Digits> ReadPuzzleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<Digits> puzzles;
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        const ParsedLine parsed = ParsePuzzleLine(line);
        if (parsed.Kind == LineKind::Invalid)
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + parsed.Reason);
        if (parsed.Kind == LineKind::Puzzle)
            puzzles.push_back(parsed.Digits);
    }
    if (in.bad())
        throw std::runtime_error("cannot read " + path);
    return puzzles;
}
