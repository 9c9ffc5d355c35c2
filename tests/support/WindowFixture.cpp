// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "PuzzleLine.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

QString StatusOf(const TMain& window) {
    return window.Label()->text() + " " + window.Label()->Colour().name();
}

void ShownWindowTest::OpenWindow() {
    Main = std::make_unique<TMain>(Templates.path() + '/');
    Main->show();
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
}

void ShownWindowTest::TearDown() {
    Main.reset();
    Modals.reset();
}

void ShownWindowTest::Reactivate() {
    Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
}

void ShownWindowTest::Press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Main.get();
    QTest::keyClick(target, key);
}

void EnterPuzzle(TMain& window, const std::string& puzzle) {
    for (int cell = 0; cell < CellCount; ++cell) {
        // A character that is no cell is typed as it stands.
        const int digit = CellDigit(static_cast<unsigned char>(puzzle[cell]));
        const char c = digit >= 0 ? DigitChar(digit) : puzzle[cell];
        window.Grid()->Cell(cell)->setText(QString(QChar(c)));
    }
}

std::string ShownCells(const TMain& window) {
    std::string shown;
    for (const DigitCell* cell : window.Grid()->Cells()) {
        const QString text = cell->text();
        shown += text.isEmpty() ? '_' : text[0].toLatin1();
    }
    return shown;
}

StatusPaintRecorder::StatusPaintRecorder(TMain& window, QStringList& log)
    : Window(window), Log(log) {
    window.Label()->installEventFilter(this);
}

bool StatusPaintRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Window.Label() && event->type() == QEvent::Paint)
        Log << QStringLiteral("paint: ") + StatusOf(Window);
    return false;
}

PauseStepper::PauseStepper(std::function<void(int tick)> action) : Action(std::move(action)) {
    Timer.setInterval(10);
    connect(&Timer, &QTimer::timeout, this, [this] { Action(Ticks++); });
    Timer.start();
}
