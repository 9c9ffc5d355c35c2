// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverEngine.h"

RunResult SolverEngine::RunClick(int guessBudget) {
    screen.SetStatus(screen.Translated(StatusRun), StatusColour::Green);
    screen.SetStatusVisible(true);
    int count = 0;
    CurrentLevel = 0;
    int guesses = 0;

    ReadCells();
    if (HasDuplicates(EnteredGrid)) {
        screen.SetStatusVisible(false);
        return {RunOutcome::Duplicates, 0};
    }

    Propagate(Levels[0].Grid, count);
    screen.SetProgress(count);
    // Only the propagation of the givens runs in training mode.
    EndTraining();

    // Propagation alone solved it: show level 0, whatever a run started
    // during a training pause left in CurrentLevel.
    if (count <= 80)
        guesses = Search(guessBudget);
    else
        CurrentLevel = 0;

    bool zeros = false;
    const CandidateGrid& result = Levels[CurrentLevel].Grid;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int value = CellValue(result[cell]);
        screen.SetCellText(cell, value);
        zeros |= value == 0;
    }
    screen.SetStatus(screen.Translated(StatusDone), StatusColour::Red);
    screen.RepaintWindowNow();
    if (zeros)
        screen.ShowError(screen.Translated(ZerosReport));
    return {zeros ? RunOutcome::Zeros : RunOutcome::Solved, guesses};
}

// The first cell in row-major order among those with the fewest candidates,
// two or more. Without such a cell the level keeps its row and column and
// records 10 candidates, so it retries until its tries pass the real count.
void SolverEngine::ChooseCell(SearchLevel& level) {
    int minimum = 10;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int n = CountCandidates(level.Grid[cell]);
        if (n >= 2 && n < minimum) {
            level.Row = cell / 9;
            level.Column = cell % 9;
            minimum = n;
        }
    }
    level.Candidates = level.Grid[CellIndex(level.Row, level.Column)];
    level.CandidateCount = minimum;
    level.Tries = 0;
}

int SolverEngine::Search(int guessBudget) {
    int guesses = 0;
    CurrentLevel = 1;
    screen.SetStatus(screen.Translated(StatusHunt), StatusColour::Blue);
    screen.RepaintStatusNow();
    bool newLevel = true;
    for (;;) {
        SearchLevel& level = Levels[CurrentLevel];
        // Every try starts from a fresh copy of the level below, so going back
        // needs no undo.
        level.Grid = Levels[CurrentLevel - 1].Grid;
        if (newLevel)
            ChooseCell(level);
        newLevel = false;
        ++guesses;
        ++level.Tries;

        // A level whose candidates are used up empties its cell: the
        // contradiction sends the search one level further back.
        const int d = NthCandidate(level.Candidates, level.Tries);
        DigitSet& guessed = level.Grid[CellIndex(level.Row, level.Column)];
        guessed.Clear();
        guessed.Include(d);
        if (Observer != nullptr)
            Observer->GuessMade(CurrentLevel, CellIndex(level.Row, level.Column), level.Candidates,
                                level.Tries, d);

        int count = 0;
        Propagate(level.Grid, count);
        const bool contradiction = HasEmptyCell(level.Grid);
        if (contradiction && level.Tries < level.CandidateCount)
            continue;
        if (count > 80 || guesses >= guessBudget)
            break;
        if (!contradiction) {
            // The stack ends at the last level: stop there as when the budget
            // is spent.
            if (CurrentLevel == LevelCount - 1)
                break;
            ++CurrentLevel;
            newLevel = true;
        } else if (CurrentLevel > 1) {
            --CurrentLevel;
        }
    }
    return guesses;
}
