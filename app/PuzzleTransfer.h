// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleText.h"

#include <QString>

#include <optional>

class QMimeData;
class QWidget;

// Puzzles through the clipboard and by drag and drop. Text goes through the
// one reader of puzzle text (ReadPuzzleText); text that holds no puzzle is
// refused in the error box with the reason, and nothing comes back, so the
// cells stay as they are.

// Copy Grid: the digits as one line of 81 characters, "." for an empty cell
// (FormatPuzzleLine), as plain text on the clipboard.
void CopyGridToClipboard(const Digits& digits);

// Paste Grid: the puzzle in the clipboard's text.
std::optional<Digits> PuzzleFromClipboard(QWidget* parent);

// True when the clipboard's text is a whole puzzle, so that Ctrl+V in a cell
// pastes the grid rather than one digit.
bool ClipboardHoldsPuzzle();

// What a drop brings: the first local file of its list, or else its text.
// A drop of anything else (links to the web, images) brings nothing.
struct DroppedPuzzle {
    // Loaded as Load Puzzle loads a file; the name as the file system holds
    // it, which need not be UTF-8.
    QByteArray FilePath;
    QString Text; // pasted as Paste Grid pastes the clipboard
    bool IsFile() const { return !FilePath.isEmpty(); }
};
std::optional<DroppedPuzzle> DroppedPuzzleOf(const QMimeData* data);

// The puzzle in dropped text.
std::optional<Digits> PuzzleFromDroppedText(QWidget* parent, const QString& text);
