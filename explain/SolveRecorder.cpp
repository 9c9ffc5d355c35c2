// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolveRecorder.h"

void SolveRecorder::Begin() {
    Record.clear();
    Known.fill(0);
    Grid = {};
    Level = 0;
    Sweep = 0;
    SweepHasStep = false;
    Propagating = false;
}

void SolveRecorder::Finish() {
    EndPropagation();
}

// A propagation that leaves a cell without candidates is the search's
// contradiction: the engine tests for exactly that.
void SolveRecorder::EndPropagation() {
    if (!Propagating)
        return;
    Propagating = false;
    KnownAt[Level] = Known;
    for (int cell = 0; cell < CellCount; ++cell)
        if (CountCandidates(Grid[cell]) == 0) {
            Record.push_back(MakeStep(StepKind::Contradiction, cell));
            Record.back().Level = Level;
            return;
        }
}

void SolveRecorder::SweepStarted(const CandidateGrid& grid, int sweep) {
    if (sweep == 1 && Level == 0 && !Propagating) {
        // The givens' propagation: the cells read are the digits known.
        for (int cell = 0; cell < CellCount; ++cell)
            Known[cell] = static_cast<std::uint8_t>(CellValue(grid[cell]));
    }
    Propagating = true;
    Sweep = sweep;
    SweepHasStep = false;
    Grid = grid;
}

void SolveRecorder::DigitPlaced(int cell, int digit, int unit) {
    if (Known[cell] == digit)
        return;
    Known[cell] = static_cast<std::uint8_t>(digit);
    if (!SweepHasStep && Level == 0) {
        Record.push_back(MakeStep(StepKind::Sweep));
        Record.back().Sweep = Sweep;
    }
    SweepHasStep = true;
    Record.push_back(MakeStep(StepKind::Placement, cell, digit, unit));
    Record.back().Sweep = Sweep;
    Record.back().Level = Level;
}

void SolveRecorder::SweepEnded(const CandidateGrid& grid, int) {
    Grid = grid;
}

void SolveRecorder::GuessMade(int level, int cell, DigitSet candidates, int tries, int digit) {
    const bool firstGuess = Level == 0;
    EndPropagation();
    if (firstGuess)
        Record.push_back(MakeStep(StepKind::RulesStuck));
    Level = level;
    // The try starts from the level below, as the engine's grid does.
    Known = KnownAt[level - 1];
    Known[cell] = static_cast<std::uint8_t>(digit);
    Record.push_back(
        MakeStep(tries == 1 ? StepKind::Guess : StepKind::Back, cell, digit, NoUnit, candidates));
    Record.back().Level = level;
}

std::size_t SolveRecorder::LastSweepBegin() const {
    std::size_t begin = Record.size();
    while (begin > 0) {
        const SolveStep& step = Record[begin - 1];
        if (step.Kind != StepKind::Placement || step.Level != Level || step.Sweep != Sweep)
            break;
        --begin;
    }
    return begin;
}

std::vector<int> SolveRecorder::LastSweepCells() const {
    std::vector<int> cells;
    for (std::size_t i = LastSweepBegin(); i < Record.size(); ++i)
        cells.push_back(Record[i].Cell);
    return cells;
}
