// The Run command on an in-memory screen, puzzles per second, over the puzzle
// collections in GRIDMERE_DATA (default: the shared data folder beside the
// project).

#include "MemoryScreen.h"
#include "SolverEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::array<char, 81>> LoadPuzzles(const std::string& name) {
    const char* folder = std::getenv("GRIDMERE_DATA");
    std::ifstream in(std::string(folder ? folder : GRIDMERE_DEFAULT_DATA) + "/" + name);
    std::vector<std::array<char, 81>> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81 || line[0] == '#')
            continue;
        std::array<char, 81> cells;
        for (int i = 0; i < 81; ++i)
            cells[i] = line[i] == '.' ? '0' : line[i];
        puzzles.push_back(cells);
    }
    return puzzles;
}

void RunCommand(benchmark::State& state, const std::string& file) {
    const auto puzzles = LoadPuzzles(file);
    if (puzzles.empty()) {
        state.SkipWithError(("no puzzles in " + file).c_str());
        return;
    }
    MemoryScreen screen;
    SolverEngine engine(screen);
    std::size_t next = 0;
    for (auto _ : state) {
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
