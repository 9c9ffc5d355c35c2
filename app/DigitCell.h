// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellLook.h"
#include "CellMarks.h"
#include "DigitSet.h"

#include <QLineEdit>

#include <optional>

// One cell of the grid: a masked edit that holds a single digit 0 to 9 ("_"
// marks the empty position). It remembers the digit it shows, so the solver
// can skip writing a digit the cell already shows without reading its text.
// Drops are left to the window, which takes files and whole puzzles. Its
// look (CellLook), an explanation's mark and candidates are painted from its
// state, never written into its text.
class QPainter;

class DigitCell : public QLineEdit {
    Q_OBJECT

public:
    explicit DigitCell(QWidget* parent = nullptr);

    // The digit shown, or -1 while the cell is empty.
    int ShownDigit() const { return Shown; }
    // Shows digit 0..9; a cell that already shows it is left alone.
    void ShowDigit(int digit);

    // Ctrl+V and the context menu's Paste: one digit (or empty mark) on the
    // clipboard goes into this cell; anything else is Paste Grid's, which
    // pastes a puzzle or says why the clipboard holds none.
    void PasteIntoCell();

    // The look the cell is painted with; its own digit (an empty cell's grey
    // 0) it follows by itself.
    const CellLook& Look() const { return CurrentLook; }
    void SetLook(const CellLook& look);
    // Takes the colours again from the parent's palette (a theme change).
    void ApplyLook();

    // An explanation's mark, and the candidates shown while the cell shows
    // 0 (none: the 0 itself); both painted over the cell.
    void SetMark(CellMark mark);
    CellMark Mark() const { return MarkShown; }
    void SetCandidates(std::optional<DigitSet> candidates);
    std::optional<DigitSet> Candidates() const { return CandidatesShown; }

signals:
    // A paste of more than one digit: the window runs Paste Grid.
    void GridPasteRequested();
    // The user changed the digit: typed, cleared, pasted or brought back.
    void Edited();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Cut, Copy, Paste and Delete as the keys do them: none leaves the cell
    // empty.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ReportIfEmpty();
    void UpdateDescription();
    void ShowEmptyCell(); // 0, selected
    void CutDigit();      // the digit to the clipboard, 0 in its place
    // Shows the text as typed by the user, the digit selected.
    void Type(const QString& text);
    // What a look adds on top of the line edit's own painting.
    void PaintConflict(QPainter& painter, const CellColours& colours);

    int Shown = 0;
    QString TextOnEntry; // what Escape brings back
    CellLook CurrentLook;
    CellColours Applied; // what palette and font carry now
    CellMark MarkShown = CellMark::None;
    std::optional<DigitSet> CandidatesShown;
};

// The text shown when the focus leaves an emptied cell.
QString EmptyCellMessage();
