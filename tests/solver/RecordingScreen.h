// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridOf.h"
#include "MemoryScreen.h"
#include "SolverEngine.h"

#include <functional>
#include <string>
#include <vector>

// A screen in memory that also records what the engine did to it.
class RecordingScreen : public MemoryScreen {
public:
    explicit RecordingScreen(const std::string& cells = std::string(81, '0')) { Load(cells); }

    // Puts an 81-character puzzle line into the cells; a character that is
    // no cell stays as it is.
    void Load(const std::string& cells) {
        for (int i = 0; i < CellCount; ++i) {
            const int digit = CellDigit(static_cast<unsigned char>(cells[i]));
            Cells[i] = digit >= 0 ? DigitChar(digit) : cells[i];
        }
    }
    std::string Shown() const { return std::string(Cells.begin(), Cells.end()); }

    std::vector<std::string> Statuses; // every caption set, in order
    std::vector<int> ProgressHistory;  // every position set, in order
    std::vector<std::string> Repaints; // "status" or "window", in order
    std::vector<int> CellWrites;       // the cells written, in order
    std::string TextOverride;          // shown for cell OverrideCell when set
    int OverrideCell = -1;
    std::function<void()> OnPendingEvents;

    std::string CellText(int cell) const override {
        return cell == OverrideCell ? TextOverride : MemoryScreen::CellText(cell);
    }
    void SetCellText(int cell, int digit) override {
        CellWrites.push_back(cell);
        MemoryScreen::SetCellText(cell, digit);
    }
    void SetProgress(int position) override {
        ProgressHistory.push_back(position);
        MemoryScreen::SetProgress(position);
    }
    void SetStatus(std::string_view caption, StatusColour colour) override {
        Statuses.emplace_back(caption);
        MemoryScreen::SetStatus(caption, colour);
    }
    void RepaintStatusNow() override { Repaints.push_back("status"); }
    void RepaintWindowNow() override { Repaints.push_back("window"); }
    void ProcessPendingEvents() override {
        if (OnPendingEvents)
            OnPendingEvents();
    }
};

inline DigitSet SetOf(std::initializer_list<int> digits) {
    DigitSet set;
    for (const int d : digits)
        set.Include(d);
    return set;
}
