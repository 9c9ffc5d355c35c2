// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleReader.h"
#include "PuzzleFile.h"
#include "PuzzleText.h"

#include "DigitsText.h"
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const std::string Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// The puzzle's nine rows, each through rowText, joined by lineEnd.
QString Rows(const std::function<QString(const QString& row)>& rowText,
             const QString& lineEnd = "\n") {
    // Row r starts at character r * 9, so row 1 is characters 9 to 17, "600195000".
    QStringList rows;
    for (int row = 0; row < 9; ++row)
        rows << rowText(QString::fromStdString(Puzzle.substr(row * 9, 9)));
    // The join puts lineEnd only between rows. The one added here ends the ninth row, so the text
    // closes with a line end as a saved file does.
    return rows.join(lineEnd) + lineEnd;
}

// The parameter is a copy, so replacing in it leaves the caller's string alone.
QString Dotted(QString cells) {
    return cells.replace('0', '.');
}

// The puzzle in the .ss layout: a frame, bars between the blocks, "." empty.
QString SimpleSudoku() {
    QStringList lines{"*-----------*"};
    for (int row = 0; row < 9; ++row) {
        const QString cells = Dotted(QString::fromStdString(Puzzle.substr(row * 9, 9)));
        // Each row is cut into three groups of three: the first, 530070000, becomes
        // "|53.|.7.|...|".
        lines << "|" + cells.mid(0, 3) + "|" + cells.mid(3, 3) + "|" + cells.mid(6, 3) + "|";
        // Rows 2 and 5, counted from 0, end the first two bands. The third is closed by the frame
        // instead.
        if (row == 2 || row == 5)
            lines << "|---+---+---|";
    }
    lines << "*-----------*";
    return lines.join("\r\n") + "\r\n";
}

struct ReaderCase {
    // Also the last part of the test's name, through the function at the end of the instantiation.
    // GoogleTest therefore needs it to be unique within the suite and made of letters, digits and
    // underscores.
    const char* Name;
    QString Text;
    PuzzleTextKind Kind;
    std::string Expected; // the 81 digits of a puzzle, or the reason
};

// GoogleTest finds this overload by the argument's type and prints the name in its output in place
// of the raw bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.Name;
}

class PuzzleReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(PuzzleReader, ReadsTheCellsOrSaysWhyNot) {
    const ReaderCase& c = GetParam();
    const PuzzleTextResult result = ReadPuzzleText(c.Text);
    EXPECT_EQ(result.Kind, c.Kind);
    // The two outcomes exclude each other: a puzzle comes without a reason, and a refusal comes
    // with digits that are all zero, so cells read before the error do not leak out.
    if (c.Kind == PuzzleTextKind::Puzzle) {
        EXPECT_EQ(DigitsText(result.Digits), c.Expected);
        EXPECT_EQ(result.Reason, QString());
    } else {
        EXPECT_EQ(result.Reason.toStdString(), c.Expected);
        EXPECT_EQ(result.Digits, Digits{});
    }
}

// Initialised at program start from Puzzle. Such variables are set up in the order they are
// defined within a file, so this one must stay below Puzzle.
const QString Line = Dotted(QString::fromStdString(Puzzle));

INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleReader,
    ::testing::Values(
        ReaderCase{"LineWithDots", Line, PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"LineWithZerosAndLf", QString::fromStdString(Puzzle) + "\n",
                   PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"LineWithUnderscores", QString(Line).replace('.', '_'), PuzzleTextKind::Puzzle,
                   Puzzle},
        ReaderCase{"NineLinesOfNineLf", Rows(Dotted), PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"NineLinesOfNineCrLf", Rows(Dotted, "\r\n"), PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"NineLinesOfNineLoneCr", Rows(Dotted, "\r"), PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"OwnFile", DecodePuzzleBytes(FormatPuzzleText(LineDigits(Puzzle))),
                   PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"SdkWithMetadata",
                   "#Aan author\r\n#Dfrom a newspaper\r\n#B12-10-2026\r\n" + Rows(Dotted, "\r\n"),
                   PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"SsFramed", SimpleSudoku(), PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"BlanksBarsAndIndentedComment",
                   "  # from a forum post\n" + Rows([](const QString& row) {
                       QStringList cells;
                       for (QChar c : Dotted(row))
                           cells << c;
                       // The first row becomes a tab, "5 3 . . 7 . . . ." and " |", so blanks
                       // stand before, between and after the cells and a bar closes the line.
                       return "\t" + cells.join(' ') + " |";
                   }) + "\n=========\n+ - - + * \n",
                   PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"ByteOrderMark", QChar(0xFEFF) + Line, PuzzleTextKind::Puzzle, Puzzle},
        ReaderCase{"TooFewCells", Line.left(64), PuzzleTextKind::WrongCellCount,
                   "found 64 cells, expected 81"},
        ReaderCase{"TooManyCells", Line + ".", PuzzleTextKind::WrongCellCount,
                   "found 82 cells, expected 81"},
        ReaderCase{"TwoPuzzles", Line + "\n" + QString(Line).replace(0, 1, "4"),
                   PuzzleTextKind::SeveralPuzzles, "found 2 puzzles, expected one"},
        ReaderCase{"OnlyComments", "# nothing here\n#\n", PuzzleTextKind::WrongCellCount,
                   "found 0 cells, expected 81"},
        ReaderCase{"EmptyText", "", PuzzleTextKind::WrongCellCount, "found 0 cells, expected 81"},
        ReaderCase{"OneCell", "7", PuzzleTextKind::WrongCellCount, "found 1 cell, expected 81"},
        ReaderCase{"Letter", "Puzzle: " + Line, PuzzleTextKind::UnexpectedCharacter,
                   "line 1 holds 'P', which is neither a digit 1 to 9 nor an empty cell (0, . or "
                   "_)"},
        // A "#" after a cell starts no comment.
        ReaderCase{"HashAfterCells", Rows(Dotted).replace(31, 1, "#"),
                   PuzzleTextKind::UnexpectedCharacter,
                   "line 4 holds '#', which is neither a digit 1 to 9 nor an empty cell (0, . or "
                   "_)"},
        ReaderCase{"ArabicIndicDigit", QString(QChar(0x0661)) + Line.mid(1),
                   PuzzleTextKind::UnexpectedCharacter,
                   "line 1 holds '\u0661' (U+0661), which is neither a digit 1 to 9 nor an "
                   "empty cell (0, . or _)"},
        ReaderCase{"FullwidthDigit", "\n" + QString(QChar(0xFF15)) + Line.mid(1),
                   PuzzleTextKind::UnexpectedCharacter,
                   "line 2 holds '\uFF15' (U+FF15), which is neither a digit 1 to 9 nor an "
                   "empty cell (0, . or _)"},
        ReaderCase{"MathematicalDigitOutsideTheBasicPlane",
                   QString::fromUcs4(U"\U0001D7D9") + Line.mid(1),
                   PuzzleTextKind::UnexpectedCharacter,
                   "line 1 holds '\U0001D7D9' (U+1D7D9), which is neither a digit 1 to 9 nor an "
                   "empty cell (0, . or _)"},
        ReaderCase{"ControlCharacter", Line.left(80) + QChar(0x1A),
                   PuzzleTextKind::UnexpectedCharacter,
                   "line 1 holds U+001A (SUBSTITUTE), which is neither a digit 1 to 9 nor an empty "
                   "cell (0, . or _)"},
        ReaderCase{"InvisibleCharacterByName", Line.left(40) + QChar(0x200E) + Line.mid(40),
                   PuzzleTextKind::UnexpectedCharacter,
                   "line 1 holds U+200E (LEFT-TO-RIGHT MARK), which is neither a digit 1 to 9 nor "
                   "an empty cell (0, . or _)"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.Name); });

TEST(PuzzleReader, CopiedLineReadsBackAsTheSameDigits) {
    const QString line = QString::fromStdString(FormatPuzzleLine(LineDigits(Puzzle)));
    // The copied line writes empty cells as dots, so it equals the dotted text and not the string
    // with zeros it was made from.
    EXPECT_EQ(line, Line);
    const PuzzleTextResult result = ReadPuzzleText(line);
    ASSERT_EQ(result.Kind, PuzzleTextKind::Puzzle);
    EXPECT_EQ(DigitsText(result.Digits), Puzzle);
}

// Files of every form: the program's own shape by position, every other file
// through the general reader, whatever its name.
struct FileCase {
    const char* Name;
    // The name, with its suffix, that the bytes are saved under in a fresh folder. The cases vary
    // it in letter case, leave it out, or give .txt to content of another form.
    const char* FileName;
    QByteArray Bytes;
    PuzzleLoadKind Kind;
    std::string Expected; // the digits, or the message with PATH for the file's path
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.Name;
}

class PuzzleFileForms : public ::testing::TestWithParam<FileCase> {};

TEST_P(PuzzleFileForms, LoadsThePuzzlesOrSaysWhy) {
    const FileCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(c.FileName);
    Write(path, c.Bytes);
    const PuzzleLoadResult result = LoadPuzzleFile(path);
    EXPECT_EQ(result.Kind, c.Kind);
    if (c.Kind == PuzzleLoadKind::Loaded) {
        // The assertion ends the test here when there are no digits, as the next line would
        // otherwise read an empty optional.
        ASSERT_TRUE(result.Digits);
        EXPECT_EQ(DigitsText(*result.Digits), c.Expected);
    } else {
        EXPECT_FALSE(result.Digits);
        // The temporary folder's name changes from run to run, so the path can only be put into
        // the expected message here.
        EXPECT_EQ(result.Error, QString::fromStdString(c.Expected).replace("PATH", path));
    }
}

// The line holds only digits and dots, so Latin-1 gives one byte for each cell, 81 in all.
const QByteArray LineBytes = Line.toLatin1();

// Nine rows of nine cells with CR LF are 99 bytes, against the 180 of the program's own layout.
const QByteArray NineLines = Rows(Dotted, "\r\n").toLatin1();

// Where a file holds more than one grid, Expected is the first: the 81 ones after it in
// SdmLoadsItsFirstPuzzle and SdkWithSections must not replace it. TxtOwnFormatWithoutTheLastSpace
// shortens each row from 20 to 19 bytes, which shifts the later rows away from their fixed
// positions. TooLarge is 8 MiB of comment plus 83 bytes, 8388691 in all. It ends in a valid line,
// so only the size can be the cause of its refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleFileForms,
    ::testing::Values(
        FileCase{"Sdk", "puzzle.sdk", "#Aauthor\r\n" + NineLines, PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"SsInCapitals", "PUZZLE.SS", SimpleSudoku().toLatin1(), PuzzleLoadKind::Loaded,
                 Puzzle},
        FileCase{"SdmLoadsItsFirstPuzzle", "many.sdm",
                 "\r\n" + LineBytes + "\r\n" + QByteArray(81, '1') + "\r\n", PuzzleLoadKind::Loaded,
                 Puzzle},
        FileCase{"TxtOfOneLine", "line.txt", LineBytes, PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"TxtOfOneLineWithLineEnd", "line.txt", QByteArray(Puzzle.c_str()) + "\n",
                 PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"TxtOwnFile", "own.txt", FormatPuzzleText(LineDigits(Puzzle)),
                 PuzzleLoadKind::Loaded, Puzzle},
        // Read by position these gave a different puzzle without a word.
        FileCase{"TxtOfNineLinesOfNine", "rows.txt", NineLines, PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"TxtOwnFormatWithoutTheLastSpace", "rows.txt",
                 QByteArray(FormatPuzzleText(LineDigits(Puzzle))).replace(" \r\n", "\r\n"),
                 PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"TxtOfTwoLines", "two.txt", LineBytes + "\n" + LineBytes, PuzzleLoadKind::Loaded,
                 Puzzle},
        FileCase{"TxtLineWithCommentAndRating", "rated.txt",
                 "# from the forum\n\n" + LineBytes + " ER 7.2/1.2/1.2\n\n", PuzzleLoadKind::Loaded,
                 Puzzle},
        FileCase{"LineWithoutSuffix", "line", LineBytes, PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"EmptyTxtIsRefused", "empty.txt", QByteArray(), PuzzleLoadKind::NotAPuzzle,
                 "File PATH holds no puzzle:\nfound 0 cells, expected 81."},
        FileCase{"SdkTooShort", "short.sdk", LineBytes.first(80), PuzzleLoadKind::NotAPuzzle,
                 "File PATH holds no puzzle:\nfound 80 cells, expected 81."},
        FileCase{"SdkWithSections", "state.sdk",
                 "[Puzzle]\r\n" + NineLines + "[State]\r\n" + QByteArray(81, '1') + "\r\n",
                 PuzzleLoadKind::Loaded, Puzzle},
        FileCase{"TooLarge", "large.sdm", "#" + QByteArray(8 * 1024 * 1024, 'x') + "\n" + LineBytes,
                 PuzzleLoadKind::Unreadable,
                 "Cannot read file PATH:\nthe file is larger than 8 MiB, too large for a puzzle "
                 "collection."}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.Name); });

} // namespace

// gridmere-solve and the window read a puzzle line by the same rules: with any
// ASCII character in one cell, both take the line or both refuse it, and a
// line both take has the same digits.
TEST(PuzzleReader, PastedLineAndSolverLineAgreeOnEveryCellCharacter) {
    // Covers all 128 ASCII characters, control characters included.
    for (int c = 0; c < 0x80; ++c) {
        std::string line = Dotted(QString::fromStdString(Puzzle)).toStdString();
        // Cell 40 is empty in this puzzle, so "." leaves the line as it was, a digit adds a value,
        // and most other characters should have both readers refuse it. For character 0 the string
        // keeps its length of 81, as std::string does not end at a NUL.
        line[40] = static_cast<char>(c);
        const ParsedLine parsed = ParsePuzzleLine(line);
        const PuzzleTextResult read = ReadPuzzleText(QString::fromLatin1(line));
        // The readers report through different enums, so only the question whether each took the
        // line can be compared, not the reason for a refusal.
        EXPECT_EQ(parsed.Kind == LineKind::Puzzle, read.Kind == PuzzleTextKind::Puzzle)
            << "character " << c;
        // Digits are compared only for a line the solver took. If just one reader took it, the
        // check above has already failed.
        if (parsed.Kind == LineKind::Puzzle) {
            EXPECT_EQ(parsed.Digits, read.Digits) << "character " << c;
        }
    }
}
