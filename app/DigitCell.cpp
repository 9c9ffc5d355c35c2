// SPDX-License-Identifier: GPL-3.0-or-later
#include "DigitCell.h"

#include "CandidatePainter.h"
#include "Digits.h"
#include "ErrorBox.h"
#include "PuzzleTransfer.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {

int DigitOf(const QString& text) {
    return text.size() == 1 ? CharDigit(text[0].unicode()) : -1;
}

// Focus moves that leave the cell for another control of the window. Moves
// caused by a menu, a message box or another application are not leaving.
bool LeavesForAnotherControl(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace

QString EmptyCellMessage() {
    return DigitCell::tr("Invalid input value: a cell needs a digit from 0 to 9 (0 for no value).\n"
                         "Press Escape to abandon the change.");
}

DigitCell::DigitCell(QWidget* parent) : QLineEdit(parent) {
    // One required digit; "_" stands in the empty position.
    setInputMask(QStringLiteral("9;_"));
    setMaxLength(1);
    setAlignment(Qt::AlignCenter);
    setText(QStringLiteral("0"));
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        Shown = DigitOf(text);
        UpdateDescription();
    });
    UpdateDescription();
}

// Screen readers say "empty" for the program's empty cell, and the mark.
void DigitCell::UpdateDescription() {
    QStringList parts;
    if (Shown == 0)
        parts << tr("empty");
    if (MarkShown != CellMark::None)
        parts << MarkDescription(MarkShown);
    setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

void DigitCell::SetMark(CellMark mark) {
    if (mark == MarkShown)
        return;
    MarkShown = mark;
    UpdateDescription();
    update();
}

void DigitCell::SetCandidates(std::optional<DigitSet> candidates) {
    if (candidates == CandidatesShown)
        return;
    CandidatesShown = candidates;
    update();
}

// The candidates cover the 0 of an empty cell that is not being edited.
void DigitCell::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    const bool candidates = CandidatesShown && Shown == 0 && !hasFocus();
    if (!candidates && MarkShown == CellMark::None)
        return;
    QPainter painter(this);
    if (candidates) {
        painter.fillRect(rect().adjusted(2, 2, -2, -2), palette().base());
        // Two parts text to one part background: quieter than a digit, and
        // readable in light and dark colour schemes alike.
        const QColor text = palette().color(QPalette::Text), base = palette().color(QPalette::Base);
        const QColor colour((2 * text.red() + base.red()) / 3,
                            (2 * text.green() + base.green()) / 3,
                            (2 * text.blue() + base.blue()) / 3);
        PaintCandidates(painter, rect(), *CandidatesShown, colour);
    }
    PaintMark(painter, rect(), MarkShown);
}

void DigitCell::ShowDigit(int digit) {
    if (digit != Shown)
        setText(QString(QChar(DigitChar(digit))));
}

void DigitCell::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // An emptied cell that gets the focus back keeps the digit it was entered
    // with, so Escape can still bring that back.
    if (DigitOf(text()) >= 0)
        TextOnEntry = text();
    // Typing a digit replaces the cell's digit, however the cell was entered
    // (a click would otherwise leave the cursor behind the digit).
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
}

void DigitCell::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The message box is shown once the focus has settled on the new control,
    // then the focus comes back here.
    if (LeavesForAnotherControl(event->reason()) && !hasAcceptableInput())
        QTimer::singleShot(0, this, &DigitCell::ReportIfEmpty);
}

void DigitCell::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && text() != TextOnEntry && DigitOf(TextOnEntry) >= 0) {
        setText(TextOnEntry);
        selectAll();
        return;
    }
    // 0 is the program's empty cell: the keys that clear a cell show it.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
                  event->key() == Qt::Key_Space)) {
        setText(QStringLiteral("0"));
        selectAll();
        return;
    }
    // A whole puzzle goes into the grid; one digit goes into this cell as if
    // typed, so it replaces the digit shown.
    if (event->matches(QKeySequence::Paste)) {
        if (ClipboardHoldsPuzzle()) {
            emit GridPasteRequested();
            return;
        }
        const QString pasted = QGuiApplication::clipboard()->text().trimmed();
        if (DigitOf(pasted) >= 0) {
            setText(pasted);
            selectAll();
            return;
        }
    }
    // The cell overwrites: a digit replaces the one shown wherever the caret
    // stands (after a click, or after New or Run rewrote the text, a masked
    // edit with its caret behind the digit would drop the key).
    const int typed = DigitOf(event->text());
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (typed >= 0 && !command) {
        setText(event->text());
        selectAll();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitCell::ReportIfEmpty() {
    if (hasAcceptableInput() || !isVisible())
        return;
    ShowErrorBox(this, EmptyCellMessage());
    // Without a window manager nothing else gives the window back its focus.
    if (QApplication::activeWindow() == nullptr)
        window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
}
