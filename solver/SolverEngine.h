// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CandidateGrid.h"
#include "Screen.h"
#include "SearchLimits.h"
#include "SolveObserver.h"
#include "SolverTexts.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

// A cell whose text is not a decimal number. The message is the one the user
// sees: "'x' is not a valid integer value", in the screen's language.
class CellConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class RunOutcome { Duplicates, Solved, Zeros };

struct RunResult {
    RunOutcome Outcome = RunOutcome::Duplicates;
    int Guesses = 0; // guesses the search made, retries included; 0 without a search
};

// The solver state of the main window and the operations on it. Every
// operation takes the grid it works on, so one operation serves the entered
// grid and each level's grid alike. Nothing is allocated while solving.
//
// Who writes what: ReadCells fills EnteredGrid and Levels[0].Grid from the
// cells; Propagate and the passes narrow the grid they are given; Search
// writes Levels[1] onwards and CurrentLevel; RunClick does all of that in
// order. ToggleTraining, ReleaseStep and EndTraining alone set TrainingMode
// and StepReleased. Reset returns the grids to a freshly started program's.
class SolverEngine {
public:
    explicit SolverEngine(Screen& screen);

    // CurrentLevel 0 and every grid and guess record empty, as at start-up.
    // A level's guess record can outlive a run (a level with no cell to guess
    // keeps its row and column), so each independent run starts here. The
    // training switch is the user's and stays as it is.
    void Reset();

    // The state, public as the window's members are: tests and the window read
    // it directly.
    int CurrentLevel = 0;
    CandidateGrid EnteredGrid{};
    std::array<SearchLevel, LevelCount> Levels{};
    bool TrainingMode = false;
    bool StepReleased = true;

    // Fills EnteredGrid and Levels[0].Grid from the 81 cells: {d} for a cell
    // showing d, AllDigits for one showing 0. Throws CellConversionError at the
    // first cell that is not a decimal number; the cells before it are read.
    void ReadCells();

    // Fixes d in cell (row, column), removes it from the cell's peers and shows
    // it on screen.
    void PlaceDigit(CandidateGrid& grid, int row, int column, int d);
    void PlaceNakedSingles(CandidateGrid& grid);
    void PlaceNakedSinglesByBlock(CandidateGrid& grid);
    void PlaceHiddenSinglesInBlocks(CandidateGrid& grid);
    // Adds the placements of its column half to count.
    void PlaceHiddenSinglesInLines(CandidateGrid& grid, int& count);
    // Sweeps of the four passes until the count of a sweep equals the one
    // before it; pauses after every sweep in training mode.
    void Propagate(CandidateGrid& grid, int& count);

    // Shows the duplicate report and returns true when a given repeats in a
    // row, column or block.
    bool HasDuplicates(const CandidateGrid& grid);
    static bool HasEmptyCell(const CandidateGrid& grid);

    // The Run command, from reading the cells to the final "Done!".
    RunResult RunClick(int guessBudget = GuessBudget);

    // The guess-and-backtrack search on top of the propagated Levels[0]: leaves
    // CurrentLevel at the level to show and returns the guesses made.
    int Search(int guessBudget);

    // Training mode's switch, the Next step button and the end of training.
    void ToggleTraining();
    void ReleaseStep() { StepReleased = true; }
    void EndTraining();

    // Told of every sweep, placement and guess when set; it never changes
    // what the engine does.
    SolveObserver* Observer = nullptr;

private:
    // The cells placed during one propagation. Within it a placed cell keeps
    // its single digit and no peer regains that digit (candidates are only
    // ever removed), so placing it again changes neither the grid nor its
    // text, and the placed cells of a unit hold distinct digits.
    struct SweepState {
        std::array<bool, CellCount> Placed{};
        // For each unit (rows, columns, blocks): bit k set when its k-th cell
        // in scan order is placed.
        std::array<std::uint16_t, 27> UnitPlaced{};
        bool NewPlacement = false; // a cell was placed for the first time
    };

    void Place(CandidateGrid& grid, int cell, int d, SweepState& sweep,
               int unit = SolveObserver::NoUnit);
    void NakedSingles(CandidateGrid& grid, SweepState& sweep);
    void NakedSinglesByBlock(CandidateGrid& grid, SweepState& sweep);
    void HiddenSinglesInBlocks(CandidateGrid& grid, SweepState& sweep);
    void HiddenSinglesInLines(CandidateGrid& grid, int& count, SweepState& sweep);
    int HiddenSingles(CandidateGrid& grid, int unit, SweepState& sweep);

    void PauseForStep();
    void ChooseCell(SearchLevel& level);

    Screen& screen;
};
