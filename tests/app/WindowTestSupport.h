// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MainForm.h"
#include "ModalAnswerer.h"
#include "SolutionCheck.h"
#include "TestData.h"
#include "TestSupport.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

// A main window shown and active, with every modal window it opens answered
// by Modals (and logged in Modals->Log).
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TMain> Main;
    std::unique_ptr<ModalAnswerer> Modals = std::make_unique<ModalAnswerer>();
};

// A puzzle line: 81 cells, a digit or "." for an empty cell.
void EnterPuzzle(TMain& window, const std::string& puzzle);
// The 81 cell texts joined, an empty cell as "_".
std::string ShownCells(const TMain& window);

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
