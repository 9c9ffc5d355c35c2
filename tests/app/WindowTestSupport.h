// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MainForm.h"
#include "ModalAnswerer.h"
#include "SolutionCheck.h"
#include "TestSupport.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

// A main window shown and active, with every modal window it opens answered
// by Modals (and logged in Modals->Log). Its mail templates live in a
// temporary folder of the test's own.
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir Templates;
    std::unique_ptr<TMain> Main;
    std::unique_ptr<ModalAnswerer> Modals = std::make_unique<ModalAnswerer>();
};

// Propagation alone solves it, in three sweeps (the third finds nothing new).
inline const std::string ThreeSweeps =
    "..1..29..53.84....8.7.9..5.4..7..5.2...92.3...8...1..7......8.....5.....7.....1..";
// Row 1 holds 1 to 8 and row 6 a 9 in column 9: propagation puts a 9 in row 1,
// column 9 and empties the given 9's cell, so the search spends its budget and
// Run ends with zeros.
inline const std::string Contradictory = [] {
    std::string puzzle = "12345678" + std::string(73, '.');
    puzzle[CellIndex(5, 8)] = '9';
    return puzzle;
}();

// A puzzle line: 81 cells, a digit or "." for an empty cell.
void EnterPuzzle(TMain& window, const std::string& puzzle);
// The 81 cell texts joined, an empty cell as "_".
std::string ShownCells(const TMain& window);
// What the engine leaves in the cells for the puzzle when it runs on a screen
// in memory.
std::string SolveInMemory(const std::string& puzzle);

// Records every time the status label paints, as "paint: <caption> <colour>"
// with the colour as #rrggbb.
class StatusPaintRecorder : public QObject {
public:
    StatusPaintRecorder(TMain& window, QStringList& log);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMain& Window;
    QStringList& Log;
};

// Calls the action every time the window's events run inside a command, which
// during a run happens only in a training pause. Ticks counts the calls.
class PauseStepper : public QObject {
public:
    explicit PauseStepper(std::function<void(int tick)> action);
    int Ticks = 0;

private:
    QTimer Timer;
    std::function<void(int)> Action;
};
