// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleFile.h"

#include "PuzzleReader.h"
#include "RegularFile.h"
#include "SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The characters of a file as a text-mode read sees them.
class TextModeReader {
public:
    explicit TextModeReader(QByteArrayView bytes) : bytes(bytes) {}

    // The next character, or -1 once the text has ended.
    int Next() {
        if (position >= bytes.size())
            return -1;
        const auto c = static_cast<unsigned char>(bytes[position]);
        if (c == 0x1A) {
            position = bytes.size();
            return -1;
        }
        ++position;
        if (c == '\r' && position < bytes.size() && bytes[position] == '\n') {
            ++position;
            return '\n';
        }
        return c;
    }

private:
    QByteArrayView bytes;
    qsizetype position = 0;
};

// A cell character's digit: 1 to 9 for the ASCII digits "1" to "9", else 0
// (the end of the text, -1, among it).
std::uint8_t PositionDigit(int character) {
    return static_cast<std::uint8_t>(character < 0 ? 0 : std::max(CharDigit(character), 0));
}

} // namespace

QByteArray FormatPuzzleText(const Digits& digits) {
    QByteArray text;
    text.reserve(180);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            text.append(DigitChar(digits[CellIndex(row, column)]));
            text.append(' ');
        }
        text.append("\r\n");
    }
    return text;
}

Digits ParsePuzzleText(QByteArrayView bytes) {
    // Editors on Windows often start a file with a UTF-8 byte-order mark; the
    // program's own files never do, so skipping it changes nothing for them.
    if (bytes.startsWith(Utf8ByteOrderMark))
        bytes = bytes.sliced(Utf8ByteOrderMark.size());
    TextModeReader reader(bytes);
    Digits digits;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            digits[CellIndex(row, column)] = PositionDigit(reader.Next());
            reader.Next(); // the separator
        }
        reader.Next(); // the line end
    }
    return digits;
}

namespace {

QString CannotRead(const QString& path, const QString& reason) {
    return QCoreApplication::translate("PuzzleFile", "Cannot read file %1:\n%2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

PuzzleLoadResult Unreadable(const QString& path, const QString& reason) {
    PuzzleLoadResult result;
    result.Error = CannotRead(path, reason);
    result.Kind = PuzzleLoadKind::Unreadable;
    return result;
}

// The file's puzzles read from text, or why it holds none.
PuzzleLoadResult FromText(const QString& path, QStringView text) {
    PuzzleReadResult read = ReadPuzzles(text);
    if (!read.Puzzles.empty()) {
        PuzzleLoadResult loaded;
        loaded.Digits = read.Puzzles.front();
        loaded.Puzzles = std::move(read.Puzzles);
        loaded.SkippedLines = read.SkippedLines;
        return loaded;
    }
    PuzzleLoadResult refused;
    refused.Error = QCoreApplication::translate("PuzzleFile", "File %1 holds no puzzle:\n%2.")
                        .arg(QDir::toNativeSeparators(path), read.Reason);
    refused.Kind = PuzzleLoadKind::NotAPuzzle;
    return refused;
}

// A file of nine lines that ends in a line end takes only these bytes.
bool IsOwnRow(QByteArrayView row) {
    if (row.endsWith('\r'))
        row.chop(1);
    if (row.size() != 18)
        return false;
    for (qsizetype at = 0; at < 18; at += 2)
        if (CharDigit(static_cast<unsigned char>(row[at])) < 0 || row[at + 1] != ' ')
            return false;
    return true;
}

} // namespace

bool HasOwnPuzzleShape(QByteArrayView bytes) {
    if (bytes.startsWith(Utf8ByteOrderMark))
        bytes = bytes.sliced(Utf8ByteOrderMark.size());
    for (int row = 0; row < 9; ++row) {
        const qsizetype end = bytes.indexOf('\n');
        if (end < 0 || !IsOwnRow(bytes.first(end)))
            return false;
        bytes = bytes.sliced(end + 1);
    }
    return bytes.isEmpty();
}

PuzzleLoadResult LoadPuzzleFile(const QString& path) {
    return LoadPuzzleFile(QFile::encodeName(path));
}

PuzzleLoadResult LoadPuzzleFile(const QByteArray& nativePath) {
    // Messages name the file as well as text can; bytes that are not UTF-8
    // show as replacement characters.
    const QString path = QFile::decodeName(nativePath);
    // A FIFO or a device would block the read until a writer appears, or
    // never end; only regular files (or links to them) are read.
    const RegularFileResult read = ReadRegularFile(nativePath, PuzzleTextBytesRead);
    switch (read.Kind) {
    case RegularFileKind::NotRegular:
        return Unreadable(path, QCoreApplication::translate("PuzzleFile", "not a regular file"));
    case RegularFileKind::Unreadable:
        return Unreadable(path, read.Reason);
    case RegularFileKind::TooLarge:
        return Unreadable(path, QCoreApplication::translate("PuzzleFile",
                                                            "the file is larger than %1 MiB, too "
                                                            "large for a puzzle collection")
                                    .arg(PuzzleTextBytesRead / (1024 * 1024)));
    case RegularFileKind::Read:
        break;
    }
    if (HasOwnPuzzleShape(read.Bytes)) {
        PuzzleLoadResult loaded;
        loaded.Digits = ParsePuzzleText(read.Bytes);
        loaded.Puzzles = {*loaded.Digits};
        return loaded;
    }
    return FromText(path, DecodePuzzleBytes(read.Bytes));
}

QByteArray FormatPuzzleFile(const Digits& digits, PuzzleFormat format) {
    const std::string line = FormatPuzzleLine(digits);
    const auto rowText = [&line](int row) { return QByteArray(line.data() + row * 9, 9); };
    QByteArray text;
    switch (format) {
    case PuzzleFormat::Gridmere:
        return FormatPuzzleText(digits);
    case PuzzleFormat::Sdk:
        for (int row = 0; row < 9; ++row)
            text += rowText(row) + "\r\n";
        return text;
    case PuzzleFormat::Ss:
        text += "*-----------*\r\n";
        for (int row = 0; row < 9; ++row) {
            const QByteArray cells = rowText(row);
            text += "|" + cells.mid(0, 3) + "|" + cells.mid(3, 3) + "|" + cells.mid(6, 3) + "|\r\n";
            if (row == 2 || row == 5)
                text += "|---+---+---|\r\n";
        }
        text += "*-----------*\r\n";
        return text;
    case PuzzleFormat::Line:
        return QByteArray(line.data(), qsizetype(line.size())) + "\r\n";
    }
    return text;
}

SaveResult SavePuzzleFile(const QString& path, const Digits& digits, PuzzleFormat format) {
    return WriteFileSafely(path, {FormatPuzzleFile(digits, format)});
}
