// SPDX-License-Identifier: GPL-3.0-or-later
// The Run command on an in-memory screen, puzzles per second, over the puzzle
// collections in GRIDMERE_DATA (default: the build tree's bench-data folder).

#include "BenchPuzzles.h"
#include "MemoryScreen.h"
#include "SolverEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void RunCommand(benchmark::State& state, const std::string& file) {
    std::vector<std::array<char, 81>> puzzles;
    for (const Digits& digits : LoadPuzzles(state, file)) {
        MemoryScreen shown;
        shown.ShowDigits(digits);
        puzzles.push_back(shown.Cells);
    }
    if (puzzles.empty())
        return;
    MemoryScreen screen;
    SolverEngine engine(screen);
    std::size_t next = 0;
    for (auto _ : state) {
        // As gridmere-solve runs each puzzle: from a freshly started engine.
        engine.Reset();
        screen.Cells = puzzles[next];
        benchmark::DoNotOptimize(engine.RunClick());
        next = next + 1 == puzzles.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(RunCommand, 17clue, std::string("17clue.txt"));
BENCHMARK_CAPTURE(RunCommand, top1465, std::string("top1465.txt"));
BENCHMARK_CAPTURE(RunCommand, top95, std::string("top95.txt"));
BENCHMARK_CAPTURE(RunCommand, hardest, std::string("hardest.txt"));

} // namespace

BENCHMARK_MAIN();
