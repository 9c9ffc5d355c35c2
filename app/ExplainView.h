// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellMarks.h"
#include "CompleteSolver.h"
#include "Hint.h"
#include "SolveRecorder.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>

class GridView;
class SolverEngine;
class StepListPanel;
class TMain;

// The window's side of the explanations: it watches the engine during Run,
// lists the steps in the step list panel, marks cells at training pauses, for
// a selected step, a hint or Solve Completely's outcome, and shows the
// candidates of the empty cells. It only reads the engine and the cells,
// except Apply Hint, which writes the hint's digit into its cell.
//
// Marks last until the user edits a cell or a command changes the grid;
// candidates follow the cells except during a training pause, when they are
// the engine's own.
class ExplainView : public QObject, public SolveObserver {
    Q_OBJECT

public:
    ExplainView(TMain& window, GridView& grid, SolverEngine& engine);

    StepListPanel* Panel() const { return StepPanel; }

    // Around Run: the engine is watched in between.
    void BeginRun();
    void EndRun();

    // Marks and message gone, as after New.
    void Forget();

    // Hint finds and marks the simplest next step and says why; Apply Hint
    // writes its digit (finding the hint first when none is shown).
    void ShowHint();
    void ApplyHint();

    // Solve Completely's outcome on the puzzle: marks where it goes wrong and
    // returns the words to add to its report (none for repeated givens,
    // whose report stays as it is, and for a unique solution).
    std::string ExplainOutcome(const Digits& puzzle, const CompleteResult& result);

    void SetCandidatesShown(bool shown);
    bool CandidatesShown() const { return CandidatesOn; }

    const SolveRecorder& Recorder() const { return Record; }

    void SweepStarted(const CandidateGrid& grid, int sweep) override;
    void DigitPlaced(int cell, int digit, int unit) override;
    void SweepEnded(const CandidateGrid& grid, int count) override;
    void GuessMade(int level, int cell, DigitSet candidates, int tries, int digit) override;

private:
    using Marks = std::array<CellMark, CellCount>;

    void ShowMarks(const Marks& marks);
    void ShowSteps();
    void MarkStep(int index);
    void CellEdited();
    void RefreshCandidates();
    QString Translated(const char* text) const;

    TMain& Window;
    GridView& Grid;
    SolverEngine& Engine;
    StepListPanel* StepPanel;
    SolveRecorder Record;
    bool Solving = false; // between BeginRun and EndRun
    bool Paused = false;  // in a training pause: the engine's candidates show
    bool CandidatesOn = false;
    bool RefreshPending = false;
    std::optional<Hint> LastHint;
    Digits HintGrid{}; // the cells the hint was found on
};

// The mark of a placement's rule.
CellMark MarkOfStep(const SolveStep& step);
