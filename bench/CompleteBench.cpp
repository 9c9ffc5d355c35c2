// SPDX-License-Identifier: GPL-3.0-or-later
// The complete solver, puzzles per second, over the puzzle collections in
// GRIDMERE_DATA (default: the build tree's bench-data folder). Each benchmark
// cycles through the whole file.

#include "BenchPuzzles.h"
#include "CompleteSolver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <class Work> void OverFile(benchmark::State& state, const std::string& file, Work work) {
    const std::vector<Digits> puzzles = LoadPuzzles(state, file);
    if (puzzles.empty())
        return;
    CompleteSolver solver;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(work(solver, puzzles[next]));
        next = next + 1 == puzzles.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void Solve(benchmark::State& state, const std::string& file) {
    OverFile(state, file, [](CompleteSolver& s, const Digits& p) { return s.Solve(p); });
}

void CountToTwo(benchmark::State& state, const std::string& file) {
    OverFile(state, file,
             [](CompleteSolver& s, const Digits& p) { return s.CountSolutions(p, 2); });
}

void FirstSolution(benchmark::State& state, const std::string& file) {
    OverFile(state, file, [](CompleteSolver& s, const Digits& p) { return s.FindAnySolution(p); });
}

BENCHMARK_CAPTURE(Solve, 17clue, std::string("17clue.txt"));
BENCHMARK_CAPTURE(Solve, top1465, std::string("top1465.txt"));
BENCHMARK_CAPTURE(Solve, top95, std::string("top95.txt"));
BENCHMARK_CAPTURE(Solve, hardest, std::string("hardest.txt"));
BENCHMARK_CAPTURE(CountToTwo, 17clue, std::string("17clue.txt"));
BENCHMARK_CAPTURE(CountToTwo, top1465, std::string("top1465.txt"));
BENCHMARK_CAPTURE(CountToTwo, top95, std::string("top95.txt"));
BENCHMARK_CAPTURE(CountToTwo, hardest, std::string("hardest.txt"));
BENCHMARK_CAPTURE(FirstSolution, 17clue, std::string("17clue.txt"));
BENCHMARK_CAPTURE(FirstSolution, top1465, std::string("top1465.txt"));
BENCHMARK_CAPTURE(FirstSolution, top95, std::string("top95.txt"));
BENCHMARK_CAPTURE(FirstSolution, hardest, std::string("hardest.txt"));

} // namespace

BENCHMARK_MAIN();
