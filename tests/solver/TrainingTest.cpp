// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingScreen.h"
#include "TestData.h"

#include <gtest/gtest.h>

namespace {

// Solved by propagation alone in three sweeps.
const std::string TrainingSweeps =
    "003784012480010906000000000902000080500207001040300000319075060056109040074006050";

class Training : public ::testing::Test {
protected:
    RecordingScreen screen{TrainingSweeps};
    SolverEngine engine{screen};
    int waits = 0;             // calls of the pause's event handling
    std::vector<int> releases; // progress shown at each Next step

    // The user presses Next step whenever the solver waits.
    void PressNextStepWhenPaused() {
        screen.OnPendingEvents = [this] {
            ++waits;
            releases.push_back(screen.Progress);
            engine.ReleaseStep();
        };
    }
};

TEST_F(Training, EverySweepOfTheGivensWaitsForOneNextStep) {
    engine.ToggleTraining();
    EXPECT_TRUE(screen.TrainingControlsOn);
    EXPECT_FALSE(engine.StepReleased);
    PressNextStepWhenPaused();

    const RunResult result = engine.RunClick();
    EXPECT_EQ(result.Outcome, RunOutcome::Solved);
    EXPECT_EQ(waits, 3);
    // During a pause the bar shows the count of the sweep before.
    ASSERT_EQ(releases.size(), 3u);
    EXPECT_EQ(releases[0], 0);
    EXPECT_EQ(screen.Status, "Done!");
    EXPECT_FALSE(engine.TrainingMode);
    EXPECT_TRUE(engine.StepReleased);
    EXPECT_FALSE(screen.TrainingControlsOn);
}

TEST_F(Training, ANextStepPressedEarlyReleasesOnlyTheFirstPause) {
    engine.ToggleTraining();
    engine.ReleaseStep();
    engine.ReleaseStep(); // a latch, not a count
    PressNextStepWhenPaused();
    engine.RunClick();
    EXPECT_EQ(waits, 2);
}

TEST_F(Training, TurningTrainingOffDuringAPauseLetsTheRunFinish) {
    engine.ToggleTraining();
    screen.OnPendingEvents = [this] {
        ++waits;
        engine.ToggleTraining();
    };
    const RunResult result = engine.RunClick();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(result.Outcome, RunOutcome::Solved);
    EXPECT_FALSE(engine.TrainingMode);
    EXPECT_TRUE(engine.StepReleased);
}

// A run started during a pause searches and leaves its own level; when the
// outer propagation then solves the grid on its own, level 0 is what shows.
TEST_F(Training, APauseThatRunsASearchStillShowsLevelZeroWhenPropagationSolves) {
    engine.ToggleTraining();
    screen.OnPendingEvents = [this] {
        if (waits++ > 0) {
            engine.ReleaseStep(); // the inner run's own pause
            return;
        }
        screen.Load(std::string(81, '0'));
        engine.RunClick(); // searches 47 levels deep, training now off
        // The outer propagation goes on with a full grid.
        screen.Load(
            "693784512487512936125963874932651487568247391741398625319475268856129743274836159");
        engine.ReadCells();
    };
    const RunResult result = engine.RunClick();
    EXPECT_EQ(result.Outcome, RunOutcome::Solved);
    EXPECT_EQ(result.Guesses, 0);
    EXPECT_EQ(engine.CurrentLevel, 0);
    const CandidateGrid& solved = engine.Levels[0].Grid;
    for (int cell = 0; cell < 81; ++cell)
        EXPECT_EQ(screen.Cells[cell], DigitChar(CellValue(solved[cell]))) << cell;
}

TEST_F(Training, DuplicatesMakeNoPauseAndKeepTrainingOn) {
    std::string puzzle(81, '0');
    puzzle[0] = puzzle[1] = '4';
    screen.Load(puzzle);
    engine.ToggleTraining();
    PressNextStepWhenPaused();
    engine.RunClick();
    EXPECT_EQ(waits, 0);
    EXPECT_TRUE(engine.TrainingMode);
    EXPECT_TRUE(screen.TrainingControlsOn);
}

TEST_F(Training, TheSearchNeverPauses) {
    screen.Load(std::string(81, '0'));
    engine.ToggleTraining();
    PressNextStepWhenPaused();
    const RunResult result = engine.RunClick();
    EXPECT_EQ(result.Guesses, 47);
    EXPECT_EQ(waits, 1); // the one sweep of the empty givens
}

} // namespace
