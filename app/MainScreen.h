// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Screen.h"

class TMain;

// What the solver sees of the main window: the cells, the status label, the
// progress bar, the training controls and the error box.
class MainScreen : public Screen {
public:
    explicit MainScreen(TMain& window) : Window(window) {}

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
    void ShowTrainingState(bool trainingOn) override;
    std::string Translated(const char* text) const override;

    // Lets the progress bar paint its position again; the window calls it
    // when a command ends.
    void ResumeProgressPainting();

private:
    TMain& Window;
};
