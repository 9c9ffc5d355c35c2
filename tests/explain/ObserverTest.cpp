// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExplainTestData.h"
#include "RecordingScreen.h"
#include "SolveRecorder.h"

#include <gtest/gtest.h>

namespace {

// Everything a run shows, as the screen recorded it.
struct RunTrace {
    std::string Shown;
    std::vector<int> CellWrites;
    std::vector<int> Progress;
    std::vector<std::string> Statuses;
    std::vector<std::string> Repaints;
    std::vector<std::string> Errors;
    RunResult Result;
    int Pauses = 0;

    friend bool operator==(const RunTrace& a, const RunTrace& b) {
        return a.Shown == b.Shown && a.CellWrites == b.CellWrites && a.Progress == b.Progress &&
               a.Statuses == b.Statuses && a.Repaints == b.Repaints && a.Errors == b.Errors &&
               a.Result.Outcome == b.Result.Outcome && a.Result.Guesses == b.Result.Guesses &&
               a.Pauses == b.Pauses;
    }
};

RunTrace Trace(const std::string& puzzle, bool training, SolveObserver* observer) {
    RecordingScreen screen(puzzle);
    SolverEngine engine(screen);
    engine.Observer = observer;
    RunTrace trace;
    if (training) {
        engine.ToggleTraining();
        screen.OnPendingEvents = [&] {
            ++trace.Pauses;
            engine.ReleaseStep();
        };
    }
    trace.Result = engine.RunClick();
    trace.Shown = screen.Shown();
    trace.CellWrites = screen.CellWrites;
    trace.Progress = screen.ProgressHistory;
    trace.Statuses = screen.Statuses;
    trace.Repaints = screen.Repaints;
    trace.Errors = screen.Errors;
    return trace;
}

class ObservedEngine : public ::testing::TestWithParam<bool> {};

// The same cells written in the same order, the same progress, captions,
// repaints, reports, guesses and pauses, watched or not.
TEST_P(ObservedEngine, DoesExactlyWhatItDoesUnwatched) {
    const bool training = GetParam();
    for (const std::string& puzzle : ExplainPuzzles()) {
        SolveRecorder recorder;
        recorder.Begin();
        const RunTrace watched = Trace(puzzle, training, &recorder);
        EXPECT_TRUE(Trace(puzzle, training, nullptr) == watched) << puzzle;
        EXPECT_FALSE(recorder.Steps().empty()) << puzzle;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ObservedEngine, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Training" : "Run"; });

} // namespace
