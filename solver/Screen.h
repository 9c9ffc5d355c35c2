// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

enum class StatusColour { Green, Blue, Red };

// Everything the engine shows or reads on screen. The main window implements
// it with its widgets; tests and the command-line solver keep it in memory.
class Screen {
public:
    virtual ~Screen() = default;

    // The text of cell 0..80 (row-major) as the user sees it.
    virtual std::string CellText(int cell) const = 0;
    // Shows digit 0..9 in the cell. Writing the digit a cell already shows may
    // be skipped: it changes nothing on screen.
    virtual void SetCellText(int cell, int digit) = 0;

    virtual void SetProgress(int position) = 0;
    virtual void SetStatus(std::string_view caption, StatusColour colour) = 0;
    virtual void SetStatusVisible(bool visible) = 0;
    // Repaint at once, without waiting for the event loop.
    virtual void RepaintStatusNow() = 0;
    virtual void RepaintWindowNow() = 0;

    // A modal error box with one OK button; lines are separated by '\n'.
    virtual void ShowError(std::string_view text) = 0;
    // A modal information box with one OK button.
    virtual void ShowInformation(std::string_view text) = 0;

    // Handles the window events that are waiting: the training pause calls it
    // until the next step is released.
    virtual void ProcessPendingEvents() = 0;

    // Training on: Next step enabled, Exit disabled; off: the reverse.
    virtual void ShowTrainingState(bool trainingOn) = 0;

    // One of the engine's texts (SolverTexts.h) as the user reads it. The
    // window gives it in the user's language; elsewhere it stays English.
    virtual std::string Translated(const char* text) const { return text; }
};
