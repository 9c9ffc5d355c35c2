// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DigitCell.h"
#include "Digits.h"

#include <QWidget>

#include <array>

class QFrame;

// The grid on screen: the 81 cells (Edit1 ... Edit81, cell r * 9 + c at row
// r, column c) and the nine block frames (Bevel1 ... Bevel9) around them.
// Cells step by 24 pixels with 8 more between blocks; Tab walks them row by
// row and the arrow keys, Home and End walk the grid.
class GridView : public QWidget {
    Q_OBJECT

public:
    // Placed in the parent so that the first cell stands at 14, 40 and the
    // first frame at 6, 32.
    explicit GridView(QWidget* parent);

    DigitCell* Cell(int index) const { return CellEdits[index]; }
    const std::array<DigitCell*, CellCount>& Cells() const { return CellEdits; }
    QFrame* Bevel(int block) const { return Bevels[block]; }

    // The digits shown; a cell emptied by the user counts as 0.
    ::Digits Digits() const;
    // Shows the digits; cells that already show theirs are left alone.
    void SetDigits(const ::Digits& digits);

    // The givens of the last Run, shown apart from the digits it found; 0
    // where a cell is no given.
    const ::Digits& Givens() const { return GivenDigits; }
    void SetGivens(const ::Digits& givens);
    // Whether the focused cell's row, column, block and digit are shaded.
    bool PeerShading() const { return Shading; }
    void SetPeerShading(bool on);
    // The cell that has, or last had, the focus; -1 before any.
    int FocusedCell() const { return Focused; }
    // Gives every cell its look now; changes of the digits and of the focus
    // ask for it once the window's events run.
    void RefreshLooks();

signals:
    // A paste in a cell of anything but one digit: Paste Grid's to take.
    void GridPasteRequested();
    // The user changed a cell's digit.
    void DigitsEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The cell the key moves the focus to from the given one, or -1 when the
    // key is not one that walks the grid.
    static int CellAfterKey(int index, const QKeyEvent& key);
    void LooksChanged();

    std::array<DigitCell*, CellCount> CellEdits{};
    std::array<QFrame*, 9> Bevels{};
    ::Digits GivenDigits{};
    bool Shading = true;
    int Focused = -1;
    bool RefreshDue = false;
};
