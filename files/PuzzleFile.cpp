// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleFile.h"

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
    return {std::nullopt, CannotRead(path, reason), PuzzleLoadKind::Unreadable};
}

// The file's puzzle read from text, or why it holds none.
PuzzleLoadResult FromText(const QString& path, QStringView text) {
    const PuzzleTextResult read = ReadPuzzleText(text);
    if (read.Kind == PuzzleTextKind::Puzzle)
        return {read.Digits, QString(), PuzzleLoadKind::Loaded};
    return {std::nullopt,
            QCoreApplication::translate("PuzzleFile", "File %1 holds no puzzle:\n%2.")
                .arg(QDir::toNativeSeparators(path), read.Reason),
            PuzzleLoadKind::NotAPuzzle};
}

enum class FileForm { ByPosition, PuzzleText, FirstLine };

FileForm FormOf(const QFileInfo& info) {
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("sdk") || suffix == QLatin1String("ss"))
        return FileForm::PuzzleText;
    if (suffix == QLatin1String("sdm"))
        return FileForm::FirstLine;
    return FileForm::ByPosition;
}

} // namespace

PuzzleLoadResult LoadPuzzleFile(const QString& path) {
    return LoadPuzzleFile(QFile::encodeName(path));
}

PuzzleLoadResult LoadPuzzleFile(const QByteArray& nativePath) {
    // Messages name the file as well as text can; bytes that are not UTF-8
    // show as replacement characters.
    const QString path = QFile::decodeName(nativePath);
    const QFileInfo info(path);
    const FileForm form = FormOf(info);
    // By position nothing after the 171st character matters; the other forms
    // tell a file that is larger than they allow.
    const qsizetype limit = form == FileForm::ByPosition
                                ? Utf8ByteOrderMark.size() + PuzzleBytesRead
                                : PuzzleTextBytesRead;
    // A FIFO or a device would block the read until a writer appears, or
    // never end; only regular files (or links to them) are read.
    const RegularFileResult read = ReadRegularFile(nativePath, limit);
    switch (read.Kind) {
    case RegularFileKind::NotRegular:
        return Unreadable(path, QCoreApplication::translate("PuzzleFile", "not a regular file"));
    case RegularFileKind::Unreadable:
        return Unreadable(path, read.Reason);
    case RegularFileKind::TooLarge:
    case RegularFileKind::Read:
        break;
    }
    const QByteArray& bytes = read.Bytes;

    switch (form) {
    case FileForm::PuzzleText:
        if (read.Kind == RegularFileKind::TooLarge)
            return Unreadable(path, QCoreApplication::translate(
                                        "PuzzleFile", "the file is larger than %1 KiB, too "
                                                      "large for one puzzle")
                                        .arg(PuzzleTextBytesRead / 1024));
        return FromText(path, DecodePuzzleBytes(bytes));
    case FileForm::FirstLine: {
        // Only the first puzzle counts, however long the collection is.
        return FromText(path, FirstPuzzleLine(DecodePuzzleBytes(bytes)));
    }
    case FileForm::ByPosition:
        break;
    }
    // A .txt file of one 81-character line, as puzzles are passed around on
    // the web, would make nonsense by position: every second character.
    if (info.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        const QString text = DecodePuzzleBytes(bytes);
        if (IsSinglePuzzleLine(text))
            return FromText(path, text);
    }
    return {ParsePuzzleText(bytes), QString(), PuzzleLoadKind::Loaded};
}

SaveResult SavePuzzleFile(const QString& path, const Digits& digits) {
    const QByteArray text = FormatPuzzleText(digits);
    QByteArrayList lines;
    for (qsizetype start = 0; start < text.size(); start += 20)
        lines.append(text.mid(start, 20));
    return WriteFileSafely(path, lines);
}
