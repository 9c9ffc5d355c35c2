// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowTestSupport.h"

#include "MemoryScreen.h"
#include "SolverEngine.h"

std::string SolveInMemory(const std::string& puzzle) {
    MemoryScreen screen;
    SolverEngine engine(screen);
    for (int cell = 0; cell < CellCount; ++cell)
        screen.Cells[cell] = puzzle[cell] == '.' ? '0' : puzzle[cell];
    engine.RunClick();
    return std::string(screen.Cells.begin(), screen.Cells.end());
}
