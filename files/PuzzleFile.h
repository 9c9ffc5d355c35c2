// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleText.h"
#include "SaveResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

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

// The most bytes that 171 characters can take (every one a CR LF pair).
inline constexpr qsizetype PuzzleBytesRead = 2 * 171;

enum class PuzzleLoadKind {
    Loaded,     // Digits holds the puzzle
    Unreadable, // the file could not be opened or read, or is no regular file
    NotAPuzzle, // the file was read, but its text holds no puzzle
};

struct PuzzleLoadResult {
    std::optional<::Digits> Digits; // empty unless Kind is Loaded
    QString Error;                  // the message for the user, naming the file
    PuzzleLoadKind Kind = PuzzleLoadKind::Loaded;
};

// The most a puzzle file in another program's format may hold; a collection
// with one puzzle per line is read only this far.
inline constexpr qsizetype PuzzleTextBytesRead = 64 * 1024;

// Reads the file through ReadRegularFile (RegularFile.h): anything but a
// regular file is refused unread, even when the name is switched while it is
// being opened. The name's suffix, in any case, says how it is read:
//  - .sdk and .ss through ReadPuzzleText (PuzzleText.h);
//  - .sdm, one puzzle per line: its first puzzle line through ReadPuzzleText;
//  - .txt holding one line of 81 cell characters, with or without a line
//    end, through ReadPuzzleText;
//  - every other file by character position (ParsePuzzleText), so that one
//    that opens but is short or empty still gives digits (zeros where it ends).
PuzzleLoadResult LoadPuzzleFile(const QString& path);
// The same for a name as the file system holds it (from the command line or a
// drop), which need not be UTF-8.
PuzzleLoadResult LoadPuzzleFile(const QByteArray& nativePath);

// Writes the digits as a puzzle file: Saved, or WriteFailed with the message
// for the user, the old file, if any, then unchanged.
SaveResult SavePuzzleFile(const QString& path, const Digits& digits);
