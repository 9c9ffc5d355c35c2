// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CompleteSolver.h"
#include "MemoryScreen.h"
#include "PuzzleLine.h"
#include "SolverEngine.h"

#include <cstddef>
#include <string>

// What gridmere-solve does with each puzzle.
enum class SolveMode {
    Run,      // the window's Run command: "<cells> <solved|zeros|duplicates> <guesses>"
    Complete, // the complete solver: "<cells> <unique|multiple|none|duplicates>"
    Count,    // "<givens> <solutions counted up to the limit>", "N+" at the limit
};

struct SolveOptions {
    SolveMode Mode = SolveMode::Run;
    bool Messages = false; // Run: the message boxes as "! " lines
    std::size_t CountLimit = 1000;
};

// True when a digit is given twice in a row, column or block.
bool GivensRepeat(const PuzzleCells& cells);

// Solves puzzles one after another and appends their output lines. Each
// thread has one of its own.
class BatchSolver {
public:
    explicit BatchSolver(const SolveOptions& options) : Options(options), Engine(Screen) {}
    // The engine holds on to this object's screen.
    BatchSolver(const BatchSolver&) = delete;
    BatchSolver& operator=(const BatchSolver&) = delete;

    void Solve(const PuzzleCells& cells, std::string& out);

private:
    void Run(const PuzzleCells& cells, std::string& out);
    void SolveCompletely(const PuzzleCells& cells, std::string& out);
    void Count(const PuzzleCells& cells, std::string& out);

    SolveOptions Options;
    MemoryScreen Screen;
    SolverEngine Engine;
    CompleteSolver Complete;
};
