// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MainForm.h"
#include "ModalAnswerer.h"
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

// The status label's colours on a light background, as #rrggbb.
inline const QString Green = QStringLiteral("#008000");
inline const QString Blue = QStringLiteral("#0000ff");
inline const QString Red = QStringLiteral("#ff0000");

// The status label's caption and colour, as "Done! #ff0000".
QString StatusOf(const TMain& window);

// A main window shown and active, with every modal window it opens answered
// by Modals and logged in Log. Its mail templates live in a temporary folder
// of the test's own.
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override { OpenWindow(); }
    void TearDown() override;

    // A new window in place of the one before, with the same templates.
    void OpenWindow();
    // A closed message box leaves no active window on the offscreen platform,
    // where no window manager gives the activation back.
    void Reactivate();
    // Sends a key to the focused control, as a user's key press arrives.
    void Press(Qt::Key key);
    QString Status() const { return StatusOf(*Main); }

    QTemporaryDir Templates;
    std::unique_ptr<TMain> Main;
    std::unique_ptr<ModalAnswerer> Modals = std::make_unique<ModalAnswerer>();
    QStringList& Log = Modals->Log;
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
