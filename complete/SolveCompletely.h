// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CompleteSolver.h"
#include "Screen.h"
#include "SolverEngine.h"

#include <functional>
#include <string>

// The Solve Completely command, beside Run (SolverEngine::RunClick), for the
// window and the command-line solver alike. screen is the one the engine
// shows on. The status shows "Run" in green, the cells are read and their
// givens checked as Run does; then:
//  - givens that repeat bring the engine's duplicate report;
//  - a puzzle without solution brings the error box that says so;
//  - either way the status is hidden and the cells stay as they are;
//  - otherwise training ends, the solution fills the cells, the progress goes
//    to the end and the status shows "Done!" in red, and an information box
//    tells of a second solution.
// explain, when given, is called with the givens and the outcome before any
// report is shown or cell written; the words it returns follow the report of
// no solution or of a second one on a line of their own.
// Throws CellConversionError, as reading the cells does.
using OutcomeExplainer = std::function<std::string(const Digits&, const CompleteResult&)>;
CompleteResult SolveCompletely(SolverEngine& engine, Screen& screen,
                               const OutcomeExplainer& explain = {});
