// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Screen.h"

#include <QString>

#include <functional>

class GridView;
class QProgressBar;
class QWidget;
class StatusLabel;
struct MainCommands;

// What the solver sees of the main window: the cells, the status label, the
// progress bar, the training commands and the error box.
class MainScreen : public Screen {
public:
    struct Parts {
        GridView& Grid;
        StatusLabel& Status;
        QProgressBar& Progress;
        const MainCommands& Commands;
        QWidget& Window; // repainted whole at the end of a run
        std::function<void(const QString&)> ShowError;
    };

    explicit MainScreen(Parts parts) : Widgets(std::move(parts)) {}

    std::string CellText(int cell) const override;
    void SetCellText(int cell, int digit) override;
    void SetProgress(int position) override;
    void SetStatus(std::string_view caption, StatusColour colour) override;
    void SetStatusVisible(bool visible) override;
    void RepaintStatusNow() override;
    void RepaintWindowNow() override;
    void ShowError(std::string_view text) override;
    void ShowInformation(std::string_view text) override;
    void ProcessPendingEvents() override;
    // The one place that sets the training commands' states: Next step
    // enabled, Exit disabled and Training checked while training is on.
    void ShowTrainingState(bool trainingOn) override;
    std::string Translated(const char* text) const override;

    // Lets the progress bar paint its position again; the window calls it
    // when a command ends.
    void ResumeProgressPainting();

private:
    Parts Widgets;
};
