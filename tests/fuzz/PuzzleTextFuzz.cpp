// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle file reader on any bytes: every cell reads as a digit 0 to 9, and
// the grid it read is written as a 180-byte file that reads back the same.
// The same bytes as one puzzle line: when gridmere-solve takes its first line
// as a puzzle, the window's general reader finds that puzzle first. The
// general reader (with the bytes as text and as the clipboard's HTML), the
// HTML tables and the file loader, for every suffix it knows, give puzzles of
// digits or a reason, never anything between; every save format loads back.

#include "FuzzCheck.h"
#include "HtmlTables.h"
#include "PuzzleFile.h"
#include "PuzzleLine.h"
#include "PuzzleReader.h"
#include "ScratchFolder.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

void CheckDigits(const Digits& digits) {
    for (const int digit : digits)
        FUZZ_CHECK(digit >= 0 && digit <= 9);
}

void CheckRead(const PuzzleReadResult& read) {
    if (read.Puzzles.empty()) {
        FUZZ_CHECK(read.Kind != PuzzleTextKind::Puzzle && !read.Reason.isEmpty());
        return;
    }
    FUZZ_CHECK(read.Kind == PuzzleTextKind::Puzzle && read.Reason.isEmpty());
    FUZZ_CHECK(read.SkippedLines >= 0);
    for (const Digits& digits : read.Puzzles)
        CheckDigits(digits);
}

void CheckPastedText(const QString& text) {
    CheckRead(ReadPuzzles(text));
    CheckRead(ReadPuzzles(text, text));
    for (const Digits& digits : PuzzlesInHtmlTables(text))
        CheckDigits(digits);
    const PuzzleTextResult single = ReadPuzzleText(text);
    FUZZ_CHECK((single.Kind == PuzzleTextKind::Puzzle) == single.Reason.isEmpty());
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
            FUZZ_CHECK(loaded.Digits.has_value() && !loaded.Puzzles.empty());
            FUZZ_CHECK(*loaded.Digits == loaded.Puzzles.front());
            for (const Digits& digits : loaded.Puzzles)
                CheckDigits(digits);
        } else {
            FUZZ_CHECK(!loaded.Digits && loaded.Puzzles.empty() && !loaded.Error.isEmpty());
        }
    }
}

// Each save format of a grid reads back as that grid.
void CheckSaveFormats(const Digits& digits) {
    for (const PuzzleFormat format :
         {PuzzleFormat::Gridmere, PuzzleFormat::Sdk, PuzzleFormat::Ss, PuzzleFormat::Line}) {
        const QByteArray bytes = FormatPuzzleFile(digits, format);
        const PuzzleReadResult read = ReadPuzzles(DecodePuzzleBytes(bytes));
        FUZZ_CHECK(read.Puzzles.size() == 1 && read.Puzzles.front() == digits);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const Digits digits = ParsePuzzleText(bytes);
    CheckDigits(digits);

    const QByteArray text = FormatPuzzleText(digits);
    FUZZ_CHECK(text.size() == 180);
    FUZZ_CHECK(HasOwnPuzzleShape(text));
    FUZZ_CHECK(ParsePuzzleText(text) == digits);
    CheckSaveFormats(digits);

    // The first line as gridmere-solve reads it; the reader breaks lines at
    // a few more characters than a LF, each of which ends the cells too.
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view line = all.substr(0, all.find('\n'));
    const ParsedLine parsed = ParsePuzzleLine(line);
    const QString pasted = DecodePuzzleBytes(bytes);
    if (parsed.Kind == LineKind::Puzzle) {
        const PuzzleReadResult read = ReadPuzzles(pasted);
        FUZZ_CHECK(!read.Puzzles.empty() && read.Puzzles.front() == parsed.Digits);
    }
    CheckPastedText(pasted);
    CheckLoadedFiles(bytes);
    return 0;
}
