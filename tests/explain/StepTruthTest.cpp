// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExplainTestData.h"
#include "PencilGrid.h"
#include "RecordingScreen.h"
#include "ReferencePropagation.h"
#include "SolveRecorder.h"
#include "StepTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The cells of unit u: rows 0-8, columns 9-17, blocks 18-26, read here from
// the numbers alone.
std::vector<int> CellsOfUnit(int u) {
    std::vector<int> cells;
    for (int cell = 0; cell < 81; ++cell) {
        const int r = cell / 9, c = cell % 9;
        if ((u < 9 && r == u) || (u >= 9 && u < 18 && c == u - 9) ||
            (u >= 18 && (r / 3) * 3 + c / 3 == u - 18))
            cells.push_back(cell);
    }
    return cells;
}

// Records the grid before each sweep, the screen's digits before it, and the
// engine's every placement, and passes everything on to the recorder.
class CheckingObserver : public SolveObserver {
public:
    explicit CheckingObserver(const RecordingScreen& screen) : Screen(screen) {}

    struct Sweep {
        CandidateGrid Before{};
        CandidateGrid After{};
        std::string ShownBefore;
        std::string ShownAfter;
        std::vector<std::array<int, 3>> Placements; // cell, digit, unit
        std::size_t FirstStep = 0;                  // the recorder's steps from here
        std::size_t EndStep = 0;
    };
    std::vector<Sweep> Sweeps;
    SolveRecorder Recorder;

    void SweepStarted(const CandidateGrid& grid, int sweep) override {
        Recorder.SweepStarted(grid, sweep);
        Sweeps.emplace_back();
        Sweeps.back().Before = grid;
        Sweeps.back().ShownBefore = Screen.Shown();
        Sweeps.back().FirstStep = Recorder.Steps().size();
    }
    void DigitPlaced(int cell, int digit, int unit) override {
        Recorder.DigitPlaced(cell, digit, unit);
        Sweeps.back().Placements.push_back({cell, digit, unit});
    }
    void SweepEnded(const CandidateGrid& grid, int count) override {
        Recorder.SweepEnded(grid, count);
        Sweeps.back().After = grid;
        Sweeps.back().ShownAfter = Screen.Shown();
        Sweeps.back().EndStep = Recorder.Steps().size();
    }
    void GuessMade(int level, int cell, DigitSet candidates, int tries, int digit) override {
        Recorder.GuessMade(level, cell, candidates, tries, digit);
    }

private:
    const RecordingScreen& Screen;
};

// Runs the engine on the puzzle with the checking observer.
struct CheckedRun {
    RecordingScreen Screen;
    SolverEngine Engine{Screen};
    CheckingObserver Observer{Screen};

    explicit CheckedRun(const std::string& puzzle) : Screen(puzzle) {
        Engine.Observer = &Observer;
        Observer.Recorder.Begin();
    }
};

// Every placement the engine reports holds on the grid as it stood at that
// moment, replayed from the grid before the sweep; the replay ends on the
// engine's grid, so no placement went unreported.
TEST(StepTruth, EveryPlacementFollowsItsRuleOnTheGridBeforeItsSweep) {
    for (const std::string& puzzle : ExplainPuzzles()) {
        CheckedRun run(puzzle);
        run.Engine.RunClick();
        ASSERT_FALSE(run.Observer.Sweeps.empty());
        for (const auto& sweep : run.Observer.Sweeps) {
            CandidateGrid grid = sweep.Before;
            ReferencePropagation plain;
            for (const auto& [cell, digit, unit] : sweep.Placements) {
                if (unit < 0) {
                    EXPECT_EQ(CountCandidates(grid[cell]), 1) << puzzle << " cell " << cell;
                    EXPECT_TRUE(grid[cell].Contains(digit)) << puzzle << " cell " << cell;
                } else {
                    int holders = 0;
                    for (const int other : CellsOfUnit(unit)) {
                        holders += grid[other].Contains(digit);
                        EXPECT_TRUE(other == cell || !grid[other].Contains(digit))
                            << puzzle << " unit " << unit << " digit " << digit;
                    }
                    EXPECT_EQ(holders, 1) << puzzle;
                }
                plain.Place(grid, cell / 9, cell % 9, digit);
            }
            EXPECT_TRUE(grid == sweep.After) << puzzle;
        }
    }
}

// Read as a person reads the grid: the digits shown before the sweep and the
// candidates they leave. Each new digit of a sweep of the givens is then its
// cell's only candidate or its unit's only place, in the order listed, and
// the listed cells are exactly the cells whose digit appeared in that sweep.
TEST(StepTruth, ThePausesListExactlyTheNewDigitsWithTrueReasons) {
    for (const std::string& puzzle : ExplainPuzzles()) {
        if (puzzle == Contradictory)
            continue; // its givens contradict each other: no reading holds
        CheckedRun run(puzzle);
        run.Engine.ToggleTraining();
        run.Screen.OnPendingEvents = [&run] { run.Engine.ReleaseStep(); };
        run.Engine.RunClick();
        const std::vector<SolveStep>& steps = run.Observer.Recorder.Steps();
        for (const auto& sweep : run.Observer.Sweeps) {
            if (sweep.EndStep == 0)
                continue;
            if (steps[sweep.EndStep - 1].Level != 0)
                break; // the search: no pauses there
            PencilGrid reading = PencilGridOf(LineDigits(sweep.ShownBefore));
            std::set<int> listed;
            for (std::size_t i = sweep.FirstStep; i < sweep.EndStep; ++i) {
                const SolveStep& step = steps[i];
                if (step.Kind != StepKind::Placement)
                    continue;
                const std::string text = DescribeStep(step);
                ASSERT_TRUE(reading.IsOpen(step.Cell)) << text;
                if (step.Rule() == PlacementRule::OnlyDigit) {
                    EXPECT_EQ(CountCandidates(reading.Candidates[step.Cell]), 1) << text;
                } else {
                    for (const int other : CellsOfUnit(step.Unit)) {
                        EXPECT_NE(reading.Values[other], step.Digit) << text;
                        if (other != step.Cell && reading.IsOpen(other)) {
                            EXPECT_FALSE(reading.Candidates[other].Contains(step.Digit)) << text;
                        }
                    }
                }
                EXPECT_TRUE(reading.Candidates[step.Cell].Contains(step.Digit)) << text;
                reading.Write(step.Cell, step.Digit);
                listed.insert(step.Cell);
            }
            std::set<int> appeared;
            for (int cell = 0; cell < 81; ++cell)
                if (sweep.ShownBefore[cell] != sweep.ShownAfter[cell])
                    appeared.insert(cell);
            EXPECT_EQ(listed, appeared) << puzzle;
        }
    }
}

// At each pause the marked cells are the ones the sweep just placed.
TEST(StepTruth, EachPauseMarksTheCellsItsSweepPlaced) {
    for (const std::string& puzzle : FirstLinesOf("17clue-sample.txt", 60)) {
        CheckedRun run(puzzle);
        run.Engine.ToggleTraining();
        std::string before = run.Screen.Shown();
        int pauses = 0;
        run.Screen.OnPendingEvents = [&] {
            ++pauses;
            const std::string now = run.Screen.Shown();
            std::vector<int> appeared;
            for (int cell = 0; cell < 81; ++cell)
                if (before[cell] != now[cell])
                    appeared.push_back(cell);
            std::vector<int> marked = run.Observer.Recorder.LastSweepCells();
            std::sort(marked.begin(), marked.end());
            EXPECT_EQ(marked, appeared) << puzzle << " pause " << pauses;
            before = now;
            run.Engine.ReleaseStep();
        };
        run.Engine.RunClick();
        EXPECT_GT(pauses, 0);
    }
}

// The search's path reads as guesses, contradictions and returns: every
// contradiction names a cell left without candidates, and every return
// follows a contradiction.
TEST(StepTruth, TheSearchPathNamesItsGuessesContradictionsAndReturns) {
    CheckedRun run(FirstLinesOf("hardest.txt", 1)[0]);
    run.Engine.RunClick();
    run.Observer.Recorder.Finish();
    const std::vector<SolveStep>& steps = run.Observer.Recorder.Steps();
    int guesses = 0;
    StepKind previous = StepKind::Sweep;
    for (const SolveStep& step : steps) {
        if (step.Kind == StepKind::Guess || step.Kind == StepKind::Back) {
            ++guesses;
            EXPECT_TRUE(step.Digit == 0 || step.Candidates.Contains(step.Digit));
        }
        if (step.Kind == StepKind::Back) {
            EXPECT_EQ(previous, StepKind::Contradiction);
        }
        previous = step.Kind;
    }
    RecordingScreen again(FirstLinesOf("hardest.txt", 1)[0]);
    SolverEngine engine(again);
    EXPECT_EQ(guesses, engine.RunClick().Guesses);
}

TEST(StepTruth, TextsNameCellsFromOneAndBlocksRowByRow) {
    const struct {
        SolveStep Step;
        const char* Text;
    } rows[] = {
        {MakeStep(StepKind::Placement, 22, 7), "r3c5 = 7: the only digit left for this cell"},
        {MakeStep(StepKind::Placement, 22, 7, 19), "r3c5 = 7: the only place for 7 in block 2"},
        {MakeStep(StepKind::Placement, 22, 7, 2), "r3c5 = 7: the only place for 7 in row 3"},
        {MakeStep(StepKind::Placement, 22, 7, 13), "r3c5 = 7: the only place for 7 in column 5"},
        {MakeStep(StepKind::Guess, 1, 4, -1, SetOf({4, 9})), "guess r1c2 = 4 of {4, 9}"},
        {MakeStep(StepKind::Contradiction, 56), "contradiction: r7c3 has no digit left"},
        {MakeStep(StepKind::Back, 1, 9), "back to r1c2 = 9"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DescribeStep(row.Step), row.Text);
}

} // namespace
