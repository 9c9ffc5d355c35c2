// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleLine.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

enum class PuzzleTextKind {
    Puzzle,              // exactly 81 cells
    UnexpectedCharacter, // a character that is neither a cell nor allowed between cells
    WrongCellCount,      // fewer or more than 81 cells
};

struct PuzzleTextResult {
    PuzzleTextKind Kind = PuzzleTextKind::WrongCellCount;
    ::Digits Digits{}; // the cells, when Kind is Puzzle
    QString Reason;    // why the text holds no puzzle, for the user; empty for a puzzle
};

// Reads a puzzle from text in the forms other programs and web pages use: the
// 81-character line, nine lines of nine, this program's own file (digits and
// spaces), .sdk and .ss files. Lines end in LF, CR LF or a lone CR.
//  - A line whose first character other than a blank is "#" is a comment
//    (the metadata of .sdk files) and is dropped.
//  - A line made only of "-", "+", "*", "|", "=" and blanks is a frame line
//    (the box of .ss files: "*-----------*", "|---+---+---|") and is dropped.
//  - In every other line the cells are those of a puzzle line (CellDigit in
//    PuzzleLine.h); blanks (space, tab) and "|" are skipped. Any other character,
//    including every digit outside ASCII, refuses the text, named with its line.
// Exactly 81 cells make a puzzle; other counts are refused with the count
// found ("found 64 cells, expected 81"). A byte-order mark at the start is
// skipped.
PuzzleTextResult ReadPuzzleText(QStringView text);

// A file's bytes as text for the reader: UTF-8, one byte-order mark at the
// start dropped. Bytes that are not UTF-8 become U+FFFD, which is no cell, so
// nothing outside ASCII can turn into one.
QString DecodePuzzleBytes(QByteArrayView bytes);

// True for text that is one line of exactly 81 cell characters (CellDigit),
// with or without one line end after it.
bool IsSinglePuzzleLine(QStringView text);

// The first line of text that is neither blank nor a comment: the first
// puzzle of a collection that holds one puzzle per line (.sdm). Empty when
// there is none.
QStringView FirstPuzzleLine(QStringView text);
