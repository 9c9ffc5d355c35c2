// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridView.h"

#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace {

// The frame around the first block stands at 6, 32 in the window; every other
// place is counted from it.
constexpr QPoint Origin(6, 32);
constexpr int BevelSize = 81;
constexpr int Extent = 2 * 80 + BevelSize; // three frames 80 pixels apart

// A block's frame starts 8 pixels up and left of its first cell.
constexpr int CellLeft(int column) {
    return 8 + 24 * column + 8 * (column / 3);
}
constexpr int CellTop(int row) {
    return 8 + 24 * row + 8 * (row / 3);
}
constexpr int CellWidth = 16;
constexpr int CellHeight = 21;

} // namespace

GridView::GridView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Grid"));
    setGeometry(Origin.x(), Origin.y(), Extent, Extent);
    // Frames first, so the cells lie above them.
    for (int block = 0; block < 9; ++block) {
        auto* bevel = new QFrame(this);
        bevel->setObjectName(QStringLiteral("Bevel%1").arg(block + 1));
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        bevel->setGeometry(CellLeft(3 * (block % 3)) - 8, CellTop(3 * (block / 3)) - 8, BevelSize,
                           BevelSize);
        Bevels[block] = bevel;
    }
    // Created row by row, so Tab walks the grid the same way.
    for (int cell = 0; cell < CellCount; ++cell) {
        auto* edit = new DigitCell(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(cell + 1));
        edit->setGeometry(CellLeft(cell % 9), CellTop(cell / 9), CellWidth, CellHeight);
        edit->setAccessibleName(tr("Row %1, column %2").arg(cell / 9 + 1).arg(cell % 9 + 1));
        edit->installEventFilter(this);
        if (cell > 0)
            setTabOrder(CellEdits[cell - 1], edit);
        connect(edit, &DigitCell::GridPasteRequested, this, &GridView::GridPasteRequested);
        connect(edit, &DigitCell::Edited, this, &GridView::DigitsEdited);
        connect(edit, &QLineEdit::textChanged, this, &GridView::LooksChanged);
        CellEdits[cell] = edit;
    }
    for (DigitCell* cell : CellEdits)
        cell->ApplyLook();
}

::Digits GridView::Digits() const {
    ::Digits digits;
    for (int cell = 0; cell < CellCount; ++cell)
        digits[cell] = static_cast<std::uint8_t>(std::max(CellEdits[cell]->ShownDigit(), 0));
    return digits;
}

void GridView::SetGivens(const ::Digits& givens) {
    GivenDigits = givens;
    RefreshLooks();
}

void GridView::SetPeerShading(bool on) {
    Shading = on;
    RefreshLooks();
}

// Once for many changes: the solver writes the cells one by one, and a
// training pause or the end of its command lets the looks follow.
void GridView::LooksChanged() {
    if (RefreshDue)
        return;
    RefreshDue = true;
    QTimer::singleShot(0, this, &GridView::RefreshLooks);
}

void GridView::RefreshLooks() {
    RefreshDue = false;
    const std::array<CellLook, CellCount> looks =
        CellLooksOf(Digits(), GivenDigits, Focused, Shading);
    for (int cell = 0; cell < CellCount; ++cell)
        CellEdits[cell]->SetLook(looks[cell]);
}

void GridView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        for (DigitCell* cell : CellEdits)
            cell->ApplyLook();
}

void GridView::SetDigits(const ::Digits& digits) {
    for (int cell = 0; cell < CellCount; ++cell)
        CellEdits[cell]->ShowDigit(digits[cell]);
}

// Left and Right along the row, Up and Down along the column, stopping at the
// edges; Home and End go to the ends of the row, with Ctrl to the first and
// last cell of the grid.
int GridView::CellAfterKey(int index, const QKeyEvent& key) {
    const int row = index / 9, column = index % 9;
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier) {
        switch (key.key()) {
        case Qt::Key_Left:
            return column > 0 ? index - 1 : index;
        case Qt::Key_Right:
            return column < 8 ? index + 1 : index;
        case Qt::Key_Up:
            return row > 0 ? index - 9 : index;
        case Qt::Key_Down:
            return row < 8 ? index + 9 : index;
        case Qt::Key_Home:
            return row * 9;
        case Qt::Key_End:
            return row * 9 + 8;
        }
    } else if (modifiers == Qt::ControlModifier) {
        if (key.key() == Qt::Key_Home)
            return 0;
        if (key.key() == Qt::Key_End)
            return CellCount - 1;
    }
    return -1;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn)
        return QWidget::eventFilter(watched, event);
    const auto found = std::find(CellEdits.begin(), CellEdits.end(), watched);
    if (found == CellEdits.end())
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(found - CellEdits.begin());
    if (event->type() == QEvent::FocusIn) {
        Focused = index;
        LooksChanged();
        return QWidget::eventFilter(watched, event);
    }
    const int target = CellAfterKey(index, *static_cast<QKeyEvent*>(event));
    if (target < 0)
        return QWidget::eventFilter(watched, event);
    if (target != index)
        CellEdits[target]->setFocus(Qt::OtherFocusReason);
    return true;
}
