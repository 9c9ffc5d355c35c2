// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle file reader on any bytes: every cell reads as a digit 0 to 9, and
// the grid it read is written as a 180-byte file that reads back the same.
// The same bytes as one puzzle line: gridmere-solve takes them when the
// window's reader of pasted text does, with the same digits. The reader of
// pasted text and the file loader, for every suffix it knows, give a puzzle
// of digits or a reason, never anything between.

#include "FuzzCheck.h"
#include "PuzzleFile.h"
#include "PuzzleLine.h"
#include "ScratchFolder.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

void CheckDigits(const Digits& digits) {
    for (const int digit : digits)
        FUZZ_CHECK(digit >= 0 && digit <= 9);
}

void CheckPastedText(const QString& text) {
    const PuzzleTextResult read = ReadPuzzleText(text);
    if (read.Kind == PuzzleTextKind::Puzzle) {
        CheckDigits(read.Digits);
        FUZZ_CHECK(read.Reason.isEmpty());
    } else {
        FUZZ_CHECK(!read.Reason.isEmpty());
    }
}

void CheckLoadedFiles(QByteArrayView bytes) {
    for (const char* suffix : {"txt", "sdk", "ss", "sdm", "dat"}) {
        const QString path = ScratchFolder().filePath(QStringLiteral("puzzle.") + suffix);
        {
            QFile file(path);
            FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
        }
        const PuzzleLoadResult loaded = LoadPuzzleFile(path);
        FUZZ_CHECK(loaded.Kind != PuzzleLoadKind::Unreadable);
        if (loaded.Kind == PuzzleLoadKind::Loaded) {
            FUZZ_CHECK(loaded.Digits.has_value());
            CheckDigits(*loaded.Digits);
        } else {
            FUZZ_CHECK(!loaded.Digits && !loaded.Error.isEmpty());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Digits digits = ParsePuzzleText(bytes);
    CheckDigits(digits);

    const QByteArray text = FormatPuzzleText(digits);
    FUZZ_CHECK(text.size() == 180);
    FUZZ_CHECK(ParsePuzzleText(text) == digits);

    // Pasted text drops a byte-order mark and knows no form feed or vertical
    // tab, which a line of gridmere-solve may end in.
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const ParsedLine parsed = ParsePuzzleLine(line);
    const QString pasted = DecodePuzzleBytes(bytes);
    if (IsSinglePuzzleLine(pasted) && !bytes.startsWith(Utf8ByteOrderMark))
        FUZZ_CHECK(parsed.Kind == LineKind::Puzzle);
    if (parsed.Kind == LineKind::Puzzle && line.find_first_of("\f\v") == std::string_view::npos) {
        const PuzzleTextResult read = ReadPuzzleText(pasted);
        FUZZ_CHECK(read.Kind == PuzzleTextKind::Puzzle && read.Digits == parsed.Digits);
    }
    CheckPastedText(pasted);
    CheckLoadedFiles(bytes);
    return 0;
}
