// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleText.h"

#include <QString>
#include <QStringView>

#include <vector>

// What the general reader found in a text: the puzzles in the order of the
// text, or the reason there is none.
struct PuzzleReadResult {
    std::vector<Digits> Puzzles;
    // Lines of text passed over that are neither blank, a comment, a frame nor
    // part of a puzzle: headings, captions, damaged puzzles.
    int SkippedLines = 0;
    // Puzzle when some were found; otherwise the kind and the reason of the
    // refusal, for the user ("found 64 cells, expected 81").
    PuzzleTextKind Kind = PuzzleTextKind::WrongCellCount;
    QString Reason;
};

// The one reader of puzzles in text, for paste, drop, Load and the command
// line. Lines end in LF, CR LF, a lone CR, a form feed or a Unicode line
// separator; a byte-order mark starts nothing. No-break and the other
// Unicode spaces count as spaces. Line by line:
//  - blank lines and comments (first character other than a blank "#") are
//    passed over;
//  - a line "[Name]" starts a section of a .sdk file: only the lines of a
//    "[Puzzle]" section, and those before any section, are read;
//  - a puzzle line (ParsePuzzleLine in PuzzleLine.h: 81 cells, a rating or
//    comment after them) is a puzzle;
//  - a row is nine cells (CellDigit) between blanks and "|", or nine fields
//    between tabs, commas or semicolons, each a cell or empty; nine rows make
//    a puzzle, with frame lines ("*---+---*", "|---+---|", box drawing) and
//    blank lines between bands allowed among them;
//  - any other line is skipped and counted.
// The same puzzle twice in a row (a grid and then its line) is one.
// When no line gives a puzzle, the text read as one stream of cells, as the
// forms of other programs are read (CellDigit; blanks, "|" and frame lines
// between), gives the puzzle of exactly 81 cells, or the reason.
// html, when given, is the clipboard's HTML of the same text: the puzzles of
// its tables (HtmlTables.h) come before anything in text.
PuzzleReadResult ReadPuzzles(QStringView text, QStringView html = {});

// A text that must hold exactly one puzzle: the puzzle, or the reason,
// "found 2 puzzles, expected one" among them.
PuzzleTextResult ReadPuzzleText(QStringView text);
