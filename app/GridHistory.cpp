// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridHistory.h"

#include <QUndoCommand>

namespace {

// Long enough for any session; each step keeps four grids of 81 bytes.
constexpr int StepLimit = 1000;

} // namespace

// One step of the stack. Qt runs redo() when a step is pushed; the grid
// shows its result by then, so that first call only marks the step done.
class GridStepCommand : public QUndoCommand {
public:
    GridStepCommand(GridHistory& history, GridStep step)
        : QUndoCommand(step.Name), History(history), Step(std::move(step)) {}

    void undo() override { History.Show(Step.Before); }
    void redo() override {
        if (Pushed)
            History.Show(Step.After);
        Pushed = true;
    }
    const GridStep& Recorded() const { return Step; }

private:
    GridHistory& History;
    GridStep Step;
    bool Pushed = false;
};

GridHistory::GridHistory(std::function<void(const GridState&)> show, QObject* parent)
    : QObject(parent), ShowOnScreen(std::move(show)) {
    Steps.setUndoLimit(StepLimit);
}

void GridHistory::Record(const GridState& now, const QString& name) {
    if (now == Shown)
        return;
    GridStep step{Shown, now, name};
    Shown = now;
    Steps.push(new GridStepCommand(*this, std::move(step)));
}

void GridHistory::Reset(const GridState& now) {
    Steps.clear();
    Shown = now;
}

void GridHistory::Show(const GridState& state) {
    Shown = state;
    if (!Replaying)
        ShowOnScreen(state);
}

std::vector<GridStep> GridHistory::AllSteps() const {
    std::vector<GridStep> steps;
    for (int index = 0; index < Steps.count(); ++index)
        steps.push_back(static_cast<const GridStepCommand*>(Steps.command(index))->Recorded());
    return steps;
}

void GridHistory::Rebuild(const std::vector<GridStep>& steps, int doneCount, const GridState& now) {
    Replaying = true;
    Steps.clear();
    for (const GridStep& step : steps)
        Steps.push(new GridStepCommand(*this, step));
    Steps.setIndex(doneCount);
    Replaying = false;
    Shown = now;
}
