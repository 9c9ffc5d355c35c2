// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleSet.h"

#include <QString>

#include <optional>

class QMimeData;
class QWidget;

// Puzzles through the clipboard and by drag and drop. Text goes through the
// general reader (ReadPuzzles); text that holds no puzzle is refused in the
// error box with the reason, and nothing comes back, so the cells stay as
// they are.

// Copy Grid: the digits as one line of 81 characters, "." for an empty cell
// (FormatPuzzleLine), as plain text on the clipboard.
void CopyGridToClipboard(const Digits& digits);

// Paste Grid: the puzzles in the clipboard's text, or in the tables of its
// HTML as a browser puts a copied page there. A clipboard without text (an
// image, a copied file) is refused as such.
std::optional<PuzzleSource> PuzzlesFromClipboard(QWidget* parent);

// What a drop brings: the first local file of its list, or else its text.
// A drop of anything else (links to the web, images) brings nothing.
struct DroppedPuzzle {
    // Loaded as Load Puzzle loads a file; the name as the file system holds
    // it, which need not be UTF-8.
    QByteArray FilePath;
    QString Text; // pasted as Paste Grid pastes the clipboard
    QString Html; // the HTML of the same text, when the source offers it
    bool IsFile() const { return !FilePath.isEmpty(); }
};
std::optional<DroppedPuzzle> DroppedPuzzleOf(const QMimeData* data);

// The puzzles in dropped text.
std::optional<PuzzleSource> PuzzlesFromDroppedText(QWidget* parent, const DroppedPuzzle& dropped);
