// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainScreen.h"

#include "MainForm.h"
#include "StatusColours.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

std::string MainScreen::CellText(int cell) const {
    return Window.Cells[cell]->text().toStdString();
}

void MainScreen::SetCellText(int cell, int digit) {
    Window.Cells[cell]->ShowDigit(digit);
}

// A progress bar repaints itself at once on most changes of its position, and
// such a repaint paints every cell changed since the last one as well: at
// every sweep of the search, that is. The new position is taken at once but
// painted with the rest of the window, when the status is repainted, the window
// is repainted or its events run; nothing else is painted while the solver
// runs, so the user sees the same.
void MainScreen::SetProgress(int position) {
    Window.ProgressBar1->setUpdatesEnabled(false);
    Window.ProgressBar1->setValue(position);
}

void MainScreen::ResumeProgressPainting() {
    if (!Window.ProgressBar1->updatesEnabled())
        Window.ProgressBar1->setUpdatesEnabled(true);
}

void MainScreen::SetStatus(std::string_view caption, StatusColour colour) {
    Window.SetStatus(QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                     StatusColourOn(colour, Window.Label1->palette().color(QPalette::Window)));
}

void MainScreen::SetStatusVisible(bool visible) {
    Window.Label1->setVisible(visible);
}

void MainScreen::RepaintStatusNow() {
    ResumeProgressPainting();
    Window.Label1->repaint();
}

void MainScreen::RepaintWindowNow() {
    ResumeProgressPainting();
    Window.repaint();
}

void MainScreen::ShowError(std::string_view text) {
    ResumeProgressPainting();
    Window.ShowError(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// Titled like every box of the window, with the program's name.
void MainScreen::ShowInformation(std::string_view text) {
    ResumeProgressPainting();
    QMessageBox::information(&Window, QApplication::applicationDisplayName(),
                             QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// Sleeps until the next window event arrives rather than polling: the step is
// released by an event (a click, a key, a timer), and each call returns after
// the events it waited for have run.
void MainScreen::ProcessPendingEvents() {
    ResumeProgressPainting();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::string MainScreen::Translated(const char* text) const {
    return QCoreApplication::translate("SolverEngine", text).toStdString();
}

void MainScreen::ShowTrainingState(bool trainingOn) {
    Window.ShowTrainingState(trainingOn);
}
