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
    SeveralPuzzles,      // more than the one puzzle asked for
};

struct PuzzleTextResult {
    PuzzleTextKind Kind = PuzzleTextKind::WrongCellCount;
    ::Digits Digits{}; // the cells, when Kind is Puzzle
    QString Reason;    // why the text holds no puzzle, for the user; empty for a puzzle
};

// Reads text as one stream of cells, in any layout of lines: the last resort
// of the general reader (PuzzleReader.h). Lines end in LF, CR LF or a lone CR.
//  - A line whose first character other than a blank is "#" is a comment
//    (the metadata of .sdk files) and is dropped.
//  - A line made only of "-", "+", "*", "|", "=" and blanks is a frame line
//    (the box of .ss files: "*-----------*", "|---+---+---|") and is dropped.
//  - In every other line the cells are those of a puzzle line (CellDigit in
//    PuzzleLine.h); blanks (IsSpaceLike) and "|" are skipped. Any other
//    character, including every digit outside ASCII, refuses the text, named
//    with its line (DescribeCharacter).
// Exactly 81 cells make a puzzle; other counts are refused with the count
// found ("found 64 cells, expected 81"). A byte-order mark at the start is
// skipped. line, when given, is set to the number of the line that holds an
// unexpected character.
PuzzleTextResult ReadCellStream(QStringView text, int* line = nullptr);

// A file's bytes as text for the reader: UTF-8, one byte-order mark at the
// start dropped. Bytes that are not UTF-8 become U+FFFD, which is no cell, so
// nothing outside ASCII can turn into one.
QString DecodePuzzleBytes(QByteArrayView bytes);

// Calls lineAction with each line of text, without its line end, until it
// returns false. LF, CR LF and a lone CR each end a line; with allBreaks also
// a form feed, a vertical tab, NEL and the Unicode line and paragraph
// separators, as word processors and web pages break lines.
template <typename Action>
void ForEachTextLine(QStringView text, Action lineAction, bool allBreaks = false) {
    const auto isBreak = [allBreaks](QChar c) {
        if (c == u'\n' || c == u'\r')
            return true;
        return allBreaks && (c == u'\f' || c == u'\v' || c == QChar(0x85) || c == QChar(0x2028) ||
                             c == QChar(0x2029));
    };
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isBreak(text[end]))
            ++end;
        if (!lineAction(text.sliced(start, end - start)))
            return;
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        start = end + 1;
        if (start == text.size())
            return; // a final line end starts no further line
    }
}
