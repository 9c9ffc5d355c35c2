// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CompleteSolver.h"
#include "Digits.h"
#include "MemoryScreen.h"
#include "SolveRecorder.h"
#include "SolverEngine.h"

#include <cstddef>
#include <string>

// What gridmere-solve does with each puzzle.
enum class SolveMode {
    Run,      // the window's Run command: "<cells> <solved|zeros|duplicates> <guesses>"
    Complete, // the complete solver: "<cells> <unique|multiple|none|duplicates>"
    Count,    // "<givens> <solutions counted up to the limit>", "N+" at the limit
    Any,      // the first solution met, no look for a second: "<cells> <found|none|duplicates>"
};

struct SolveOptions {
    SolveMode Mode = SolveMode::Run;
    bool Messages = false; // Run: the message boxes as "! " lines
    std::size_t CountLimit = 1000;
    bool Explain = false; // Run: a line naming the puzzle, then its steps, before the result
};

// Solves puzzles one after another and appends their output lines. Each
// thread has one of its own.
class BatchSolver {
public:
    explicit BatchSolver(const SolveOptions& options);
    // The engine holds on to this object's screen.
    BatchSolver(const BatchSolver&) = delete;
    BatchSolver& operator=(const BatchSolver&) = delete;

    void Solve(const Digits& cells, std::string& out);

private:
    // Shows the puzzle on the screen, as in a freshly started program.
    void Show(const Digits& cells);
    void Run(const Digits& cells, std::string& out);
    void SolveCompletely(const Digits& cells, std::string& out);
    void Count(const Digits& cells, std::string& out);
    void FindAny(const Digits& cells, std::string& out);

    SolveOptions Options;
    MemoryScreen Screen;
    SolverEngine Engine;
    CompleteSolver Complete;
    SolveRecorder Recorder;
};
