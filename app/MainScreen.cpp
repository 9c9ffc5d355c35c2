// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainScreen.h"

#include "GridView.h"
#include "MainCommands.h"
#include "StatusLabel.h"
#include "Version.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressBar>

std::string MainScreen::CellText(int cell) const {
    return Widgets.Grid.Cell(cell)->text().toStdString();
}

void MainScreen::SetCellText(int cell, int digit) {
    Widgets.Grid.Cell(cell)->ShowDigit(digit);
}

// A progress bar repaints itself at once on most changes of its position, and
// such a repaint paints every cell changed since the last one as well: at
// every sweep of the search, that is. The new position is taken at once but
// painted with the rest of the window, when the status is repainted, the window
// is repainted or its events run; nothing else is painted while the solver
// runs, so the user sees the same.
void MainScreen::SetProgress(int position) {
    Widgets.Progress.setUpdatesEnabled(false);
    Widgets.Progress.setValue(position);
}

void MainScreen::ResumeProgressPainting() {
    if (!Widgets.Progress.updatesEnabled())
        Widgets.Progress.setUpdatesEnabled(true);
}

void MainScreen::SetStatus(std::string_view caption, StatusColour colour) {
    Widgets.Status.SetStatus(QString::fromUtf8(caption.data(), qsizetype(caption.size())), colour);
}

void MainScreen::SetStatusVisible(bool visible) {
    Widgets.Status.setVisible(visible);
}

void MainScreen::RepaintStatusNow() {
    ResumeProgressPainting();
    Widgets.Status.repaint();
}

void MainScreen::RepaintWindowNow() {
    ResumeProgressPainting();
    Widgets.Window.repaint();
}

void MainScreen::ShowError(std::string_view text) {
    ResumeProgressPainting();
    Widgets.ShowError(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// Titled like every box of the window, with the program's name.
void MainScreen::ShowInformation(std::string_view text) {
    ResumeProgressPainting();
    QMessageBox::information(&Widgets.Window, QLatin1String(GridmereCaption),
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
    Widgets.Commands.NextStep1->setEnabled(trainingOn);
    Widgets.Commands.Exit1->setEnabled(!trainingOn);
    Widgets.Commands.Training1->setChecked(trainingOn);
}
