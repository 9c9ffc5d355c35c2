// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <set>

void ShownWindowTest::SetUp() {
    Main = std::make_unique<TMain>();
    Main->show();
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
}

void ShownWindowTest::TearDown() {
    Main.reset();
    Modals.reset();
}

void EnterPuzzle(TMain& window, const std::string& puzzle) {
    for (int cell = 0; cell < CellCount; ++cell) {
        // A character that is no cell is typed as it stands.
        const int digit = CellDigit(static_cast<unsigned char>(puzzle[cell]));
        const char c = digit >= 0 ? DigitChar(digit) : puzzle[cell];
        window.Cells[cell]->setText(QString(QChar(c)));
    }
}

std::string ShownCells(const TMain& window) {
    std::string shown;
    for (const DigitCell* cell : window.Cells) {
        const QString text = cell->text();
        shown += text.isEmpty() ? '_' : text[0].toLatin1();
    }
    return shown;
}

StatusPaintRecorder::StatusPaintRecorder(TMain& window, QStringList& log)
    : Window(window), Log(log) {
    window.Label1->installEventFilter(this);
}

bool StatusPaintRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Window.Label1 && event->type() == QEvent::Paint)
        Log << QStringLiteral("paint: %1 %2")
                   .arg(Window.Label1->text(),
                        Window.Label1->palette().color(QPalette::WindowText).name());
    return false;
}

PauseStepper::PauseStepper(std::function<void(int tick)> action) : Action(std::move(action)) {
    Timer.setInterval(10);
    connect(&Timer, &QTimer::timeout, this, [this] { Action(Ticks++); });
    Timer.start();
}
