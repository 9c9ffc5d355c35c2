// SPDX-License-Identifier: GPL-3.0-or-later
// The grid on its own: the digits in and out of its cells.
#include "GridView.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(GridViewTest, DigitsComeBackAsSetWithAnEmptiedCellAsZero) {
    QWidget client;
    GridView grid(&client);
    EXPECT_EQ(grid.Digits(), Digits{}) << "a new grid shows zeros";

    Digits digits;
    for (int cell = 0; cell < CellCount; ++cell)
        digits[cell] = (cell * 7) % 10;
    grid.SetDigits(digits);
    EXPECT_EQ(grid.Cell(1)->text(), "7");
    EXPECT_EQ(grid.Cell(80)->text(), "0");
    EXPECT_EQ(grid.Digits(), digits);

    grid.Cell(1)->setText(QString());
    digits[1] = 0;
    EXPECT_EQ(grid.Digits(), digits);
}

} // namespace
