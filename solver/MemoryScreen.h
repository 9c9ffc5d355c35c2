// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"
#include "Screen.h"

#include <array>
#include <string>
#include <vector>

// A screen without a window: the cells are digits in memory, message boxes are
// collected. The command-line solver runs the engine on it.
class MemoryScreen : public Screen {
public:
    std::array<char, 81> Cells;
    int Progress = 0;
    std::string Status;
    StatusColour Colour = StatusColour::Green;
    bool StatusVisible = false;
    bool TrainingControlsOn = false;
    std::vector<std::string> Errors;
    std::vector<std::string> Information;

    MemoryScreen() { Cells.fill('0'); }

    // The cells show the digits, "0" for an empty cell.
    void ShowDigits(const Digits& digits) {
        for (int cell = 0; cell < CellCount; ++cell)
            Cells[cell] = DigitChar(digits[cell]);
    }

    std::string CellText(int cell) const override { return std::string(1, Cells[cell]); }
    void SetCellText(int cell, int digit) override { Cells[cell] = DigitChar(digit); }
    void SetProgress(int position) override { Progress = position; }
    void SetStatus(std::string_view caption, StatusColour colour) override {
        Status = caption;
        Colour = colour;
    }
    void SetStatusVisible(bool visible) override { StatusVisible = visible; }
    void RepaintStatusNow() override {}
    void RepaintWindowNow() override {}
    void ShowError(std::string_view text) override { Errors.emplace_back(text); }
    void ShowInformation(std::string_view text) override { Information.emplace_back(text); }
    void ProcessPendingEvents() override {}
    void ShowTrainingState(bool trainingOn) override { TrainingControlsOn = trainingOn; }
};
