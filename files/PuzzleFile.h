#pragma once

#include "CandidateGrid.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The digits of the 81 cells in row-major order, 0 for a cell without a value.
using PuzzleDigits = std::array<int, CellCount>;

// A puzzle file as written: 9 lines of "d d d d d d d d d " and CR LF, so
// always 180 bytes. A cell's digit is its single candidate, or 0.
QByteArray FormatPuzzleText(const CandidateGrid& grid);
QByteArray FormatPuzzleText(const PuzzleDigits& digits);

// Reads a puzzle by character position. The bytes are first seen as text
// mode sees them: CR LF is one character, a lone CR is itself and 0x1A ends
// the text. Each row then takes 19 characters: a cell, a separator, eight more
// such pairs and the line end; only the cell positions are looked at, and only
// the ASCII digits 1 to 9 give a value. Whatever is missing reads as 0, and
// anything after the 171st character is ignored. One UTF-8 byte-order mark at
// the start is skipped first.
PuzzleDigits ParsePuzzleText(QByteArrayView bytes);

inline constexpr QByteArrayView Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The most bytes that 171 characters can take (every one a CR LF pair).
inline constexpr qsizetype PuzzleBytesRead = 2 * 171;

struct PuzzleLoadResult {
    std::optional<PuzzleDigits> Digits; // empty when the file could not be read
    QString Error;                      // the message for the user, naming the file
};

// Opens and reads the file; a file that opens but is short or empty still
// gives digits (zeros where it ends). Anything but a regular file is refused
// without being opened.
PuzzleLoadResult LoadPuzzleFile(const QString& path);

// Writes the grid as a puzzle file. Returns an empty string on success,
// otherwise the message for the user; the old file, if any, is then unchanged.
QString SavePuzzleFile(const QString& path, const CandidateGrid& grid);
