// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolveCompletely.h"

namespace {

std::string WithWords(std::string report, const std::string& words) {
    if (!words.empty())
        report += "\n" + words;
    return report;
}

} // namespace

CompleteResult SolveCompletely(SolverEngine& engine, Screen& screen,
                               const OutcomeExplainer& explain) {
    screen.SetStatus(screen.Translated(StatusRun), StatusColour::Green);
    screen.SetStatusVisible(true);
    engine.ReadCells();
    const Digits givens = DigitsOf(engine.EnteredGrid);
    const CompleteResult result = CompleteSolver().Solve(givens);
    const std::string words = explain ? explain(givens, result) : std::string();
    if (result.Kind == SolutionKind::RepeatedGivens) {
        // The engine's report names every repeat.
        engine.HasDuplicates(engine.EnteredGrid);
        screen.SetStatusVisible(false);
        return result;
    }
    engine.EndTraining();
    if (result.Kind == SolutionKind::None) {
        screen.SetStatusVisible(false);
        screen.ShowError(WithWords(screen.Translated(NoSolutionReport), words));
        return result;
    }
    for (int cell = 0; cell < CellCount; ++cell)
        screen.SetCellText(cell, result.Solution[cell]);
    screen.SetProgress(CellCount);
    screen.SetStatus(screen.Translated(StatusDone), StatusColour::Red);
    screen.RepaintWindowNow();
    if (result.Kind == SolutionKind::Multiple)
        screen.ShowInformation(WithWords(screen.Translated(SeveralSolutionsReport), words));
    return result;
}
