// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleCollection.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

// The puzzles of a collection in GRIDMERE_DATA (default: the build tree's
// bench-data folder, filled from the project's own collections); a file that
// cannot be read, or holds none, skips the benchmark with the reason.
inline std::vector<Digits> LoadPuzzles(benchmark::State& state, const std::string& name) {
    const char* folder = std::getenv("GRIDMERE_DATA");
    std::vector<Digits> puzzles;
    try {
        puzzles = ReadPuzzleFile(std::string(folder ? folder : GRIDMERE_DEFAULT_DATA) + "/" + name);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return {};
    }
    if (puzzles.empty())
        state.SkipWithError(("no puzzles in " + name).c_str());
    return puzzles;
}
