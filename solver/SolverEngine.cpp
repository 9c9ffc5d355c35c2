// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverEngine.h"

#include <thread>

SolverEngine::SolverEngine(Screen& screen) : screen(screen) {}

void SolverEngine::Reset() {
    CurrentLevel = 0;
    EnteredGrid = {};
    Levels.fill(SearchLevel{});
}

namespace {

// A decimal integer: an optional sign and one or more ASCII digits. Returns
// false for anything else, including numbers too large for an int.
bool ParseDecimal(const std::string& text, int& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        return false;
    long long result = 0;
    for (; i < text.size(); ++i) {
        const int digit = CharDigit(static_cast<unsigned char>(text[i]));
        if (digit < 0)
            return false;
        result = result * 10 + digit;
        if (result > 2147483648LL)
            return false;
    }
    if (negative)
        result = -result;
    if (result > 2147483647LL)
        return false;
    value = static_cast<int>(result);
    return true;
}

} // namespace

void SolverEngine::ReadCells() {
    for (int i = 0; i < CellCount; ++i) {
        const std::string text = screen.CellText(i);
        int value = 0;
        if (!ParseDecimal(text, value))
            throw CellConversionError(FillIn(screen.Translated(NotAnInteger), {text}));
        EnteredGrid[i].Clear();
        if (value != 0)
            EnteredGrid[i].Include(value);
        else
            EnteredGrid[i] = AllDigits;
        Levels[0].Grid[i] = EnteredGrid[i];
    }
}

void SolverEngine::ToggleTraining() {
    TrainingMode = !TrainingMode;
    StepReleased = !TrainingMode;
    screen.ShowTrainingState(TrainingMode);
}

void SolverEngine::EndTraining() {
    TrainingMode = false;
    StepReleased = true;
    screen.ShowTrainingState(false);
}

// Waits for Next step while the window handles its events, so Next step,
// Training and every other command (Exit aside) work meanwhile. Each round
// sleeps in the window's event loop until the next event arrives.
void SolverEngine::PauseForStep() {
    while (!StepReleased) {
        std::this_thread::yield();
        screen.ProcessPendingEvents();
    }
    StepReleased = false;
}
