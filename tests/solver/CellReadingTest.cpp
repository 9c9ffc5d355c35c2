// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadCells, ZeroGivesAllDigitsAndADigitItsSingleton) {
    RecordingScreen screen("5" + std::string(79, '0') + "9");
    SolverEngine engine(screen);
    engine.Levels[3].Grid[0] = SetOf({4, 6});
    engine.ReadCells();

    EXPECT_EQ(engine.EnteredGrid[0], SetOf({5}));
    EXPECT_EQ(engine.EnteredGrid[1], AllDigits);
    EXPECT_EQ(engine.EnteredGrid[80], SetOf({9}));
    EXPECT_EQ(engine.Levels[0].Grid, engine.EnteredGrid);
    EXPECT_EQ(engine.Levels[3].Grid[0], SetOf({4, 6})) << "levels above 0 stay as they were";
    EXPECT_TRUE(screen.CellWrites.empty());
}

TEST(ReadCells, ACellThatIsNotANumberStopsTheReadingThere) {
    RecordingScreen screen(std::string(81, '3'));
    SolverEngine engine(screen);
    engine.ReadCells();
    screen.Load(std::string(81, '4'));

    for (const std::string text : {"", " ", "x", "4a", "-"}) {
        screen.OverrideCell = 10;
        screen.TextOverride = text;
        try {
            engine.ReadCells();
            FAIL() << "no error for '" << text << "'";
        } catch (const CellConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
        }
        EXPECT_EQ(engine.EnteredGrid[9], SetOf({4})) << "cells before it are read";
        EXPECT_EQ(engine.Levels[0].Grid[9], SetOf({4}));
        EXPECT_EQ(engine.EnteredGrid[10], SetOf({3})) << "the rest keep their sets";
        EXPECT_EQ(engine.Levels[0].Grid[80], SetOf({3}));
    }
}

} // namespace
