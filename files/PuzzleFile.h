// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleText.h"
#include "SaveResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// A puzzle file as written: 9 lines of "d d d d d d d d d " and CR LF, so
// always 180 bytes.
QByteArray FormatPuzzleText(const Digits& digits);

// Reads a puzzle by character position. The bytes are first seen as text
// mode sees them: CR LF is one character, a lone CR is itself and 0x1A ends
// the text. Each row then takes 19 characters: a cell, a separator, eight more
// such pairs and the line end; only the cell positions are looked at, and only
// the ASCII digits 1 to 9 give a value. Whatever is missing reads as 0, and
// anything after the 171st character is ignored. One UTF-8 byte-order mark at
// the start is skipped first.
Digits ParsePuzzleText(QByteArrayView bytes);

inline constexpr QByteArrayView Utf8ByteOrderMark = "\xEF\xBB\xBF";

enum class PuzzleLoadKind {
    Loaded,     // Puzzles holds the file's puzzles, one at least
    Unreadable, // the file could not be opened or read, or is no regular file
    NotAPuzzle, // the file was read, but its text holds no puzzle
};

struct PuzzleLoadResult {
    std::optional<::Digits> Digits; // the first puzzle; empty unless Kind is Loaded
    std::vector<::Digits> Puzzles;  // every puzzle of the file, in its order
    int SkippedLines = 0;           // lines that hold no puzzle, passed over
    QString Error;                  // the message for the user, naming the file
    PuzzleLoadKind Kind = PuzzleLoadKind::Loaded;
};

// The most a puzzle file may hold: a large collection, one puzzle a line.
inline constexpr qsizetype PuzzleTextBytesRead = 8 * 1024 * 1024;

// True for bytes in this program's own shape, as FormatPuzzleText writes
// them: nine lines, each nine digits each followed by a space, then LF or
// CR LF, and nothing after them (a byte-order mark before them is allowed).
bool HasOwnPuzzleShape(QByteArrayView bytes);

// Reads the file through ReadRegularFile (RegularFile.h): anything but a
// regular file is refused unread, even when the name is switched while it is
// being opened. A file of the program's own shape (HasOwnPuzzleShape) is
// read by character position (ParsePuzzleText), so every file the program
// writes loads as it always has; every other file, whatever its name, goes
// through the general reader (ReadPuzzles in PuzzleReader.h), which finds its
// puzzles or says why it holds none.
PuzzleLoadResult LoadPuzzleFile(const QString& path);
// The same for a name as the file system holds it (from the command line or a
// drop), which need not be UTF-8.
PuzzleLoadResult LoadPuzzleFile(const QByteArray& nativePath);

// The forms a grid is saved in.
enum class PuzzleFormat {
    Gridmere, // this program's nine lines of digit and space (FormatPuzzleText)
    Sdk,      // nine lines of nine cells, "." empty
    Ss,       // nine lines framed by "*---*" and "|---+---+---|", "." empty
    Line,     // one line of 81 cells, "." empty (FormatPuzzleLine)
};

// The bytes of a file of the format; every line ends in CR LF.
QByteArray FormatPuzzleFile(const Digits& digits, PuzzleFormat format);

// Writes the digits as a puzzle file: Saved, or WriteFailed with the message
// for the user, the old file, if any, then unchanged.
SaveResult SavePuzzleFile(const QString& path, const Digits& digits,
                          PuzzleFormat format = PuzzleFormat::Gridmere);
