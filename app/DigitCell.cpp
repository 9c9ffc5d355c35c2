// SPDX-License-Identifier: GPL-3.0-or-later
#include "DigitCell.h"

#include "CandidatePainter.h"
#include "Digits.h"
#include "ErrorBox.h"
#include "PuzzleLine.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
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
    // 0 is the program's empty cell: the keys that clear a cell show it, and
    // so do "." (an empty cell in a puzzle line) and the keypad's decimal key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
    if (plain &&
        (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
         event->key() == Qt::Key_Space || event->key() == Qt::Key_Period || keypadDecimal)) {
        ShowEmptyCell();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteIntoCell();
        return;
    }
    // Cut takes the digit away and leaves the empty cell, 0.
    if (event->matches(QKeySequence::Cut)) {
        CutDigit();
        return;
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
    // Any other character (a letter, a sign) changes nothing: the masked edit
    // would drop it after deleting the selected digit.
    if (!command && !event->text().isEmpty() && event->text().front().isPrint()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitCell::ShowEmptyCell() {
    setText(QStringLiteral("0"));
    selectAll();
}

void DigitCell::PasteIntoCell() {
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    const int digit = pasted.size() == 1 ? CellDigit(pasted[0].unicode()) : -1;
    if (digit < 0) {
        emit GridPasteRequested();
        return;
    }
    setText(QString(QChar(DigitChar(digit))));
    selectAll();
}

void DigitCell::contextMenuEvent(QContextMenuEvent* event) {
    // The cell's own menu: the line edit's would paste a whole puzzle's
    // first character, and its Cut and Delete would leave the cell blank.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool digit = ShownDigit() >= 0;
    QAction* cut = menu->addAction(tr("Cu&t"), QKeySequence::Cut, this, &DigitCell::CutDigit);
    cut->setObjectName(QStringLiteral("edit-cut"));
    cut->setEnabled(digit && !isReadOnly());
    QAction* copy = menu->addAction(tr("&Copy"), QKeySequence::Copy, this,
                                    [this] { QGuiApplication::clipboard()->setText(text()); });
    copy->setObjectName(QStringLiteral("edit-copy"));
    copy->setEnabled(digit);
    QAction* paste =
        menu->addAction(tr("&Paste"), QKeySequence::Paste, this, &DigitCell::PasteIntoCell);
    paste->setObjectName(QStringLiteral("edit-paste"));
    paste->setEnabled(!isReadOnly());
    QAction* clear = menu->addAction(tr("Delete"), this, &DigitCell::ShowEmptyCell);
    clear->setObjectName(QStringLiteral("edit-delete"));
    clear->setEnabled(!isReadOnly());
    menu->popup(event->globalPos());
}

void DigitCell::CutDigit() {
    QGuiApplication::clipboard()->setText(text());
    ShowEmptyCell();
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
