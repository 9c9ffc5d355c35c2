// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <QString>
#include <QUndoStack>

#include <functional>
#include <optional>
#include <vector>

// What one undo step gives back: the digits of the cells and which of them
// were the givens of the last Run (0 where a cell was not a given).
struct GridState {
    Digits Cells{};
    Digits Givens{};
    friend bool operator==(const GridState&, const GridState&) = default;
};

// One recorded change of the grid, as the session file keeps it.
struct GridStep {
    GridState Before;
    GridState After;
    QString Name; // the command's caption, "Run" or "Typing"
};

// The grid's undo history: one step for each command that changed the grid
// and for each digit typed. Commands record the grid once they have ended
// (Record); Undo and Redo put the state of a step back on screen through the
// function given, which the window points at its grid.
class GridHistory : public QObject {
    Q_OBJECT

public:
    explicit GridHistory(std::function<void(const GridState&)> show, QObject* parent = nullptr);

    QUndoStack& Stack() { return Steps; }
    const QUndoStack& Stack() const { return Steps; }

    // The grid as the last step left it.
    const GridState& Current() const { return Shown; }
    // A step from Current() to now, unless the grid is unchanged.
    void Record(const GridState& now, const QString& name);
    // Forgets every step; now is what the grid shows.
    void Reset(const GridState& now);

    void Undo() { Steps.undo(); }
    void Redo() { Steps.redo(); }

    // The steps and how many of them are done, for the session file, and
    // the history rebuilt from them without touching the screen.
    std::vector<GridStep> AllSteps() const;
    int DoneCount() const { return Steps.index(); }
    void Rebuild(const std::vector<GridStep>& steps, int doneCount, const GridState& now);

private:
    friend class GridStepCommand;
    void Show(const GridState& state);

    QUndoStack Steps;
    GridState Shown;
    std::function<void(const GridState&)> ShowOnScreen;
    bool Replaying = false; // a step pushed is already on screen
};
