// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleFile.h"

#include "CandidateGrid.h"
#include "DigitsText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nine rows of nine digits, as in the tables below.
const char* const Puzzle = "530070000"
                           "600195000"
                           "098000060"
                           "800060003"
                           "400803001"
                           "700020006"
                           "060000280"
                           "000419005"
                           "000080079";

// The puzzle as Save writes it, with the separator and line end replaced.
QByteArray Saved(char separator = ' ', const char* lineEnd = "\r\n") {
    QByteArray text = FormatPuzzleText(LineDigits(Puzzle));
    text.replace(' ', separator);
    text.replace("\r\n", lineEnd);
    return text;
}

} // namespace

TEST(PuzzleText, SaveWritesNineLinesOfDigitSpacePairsAndCrLf) {
    const QByteArray text = FormatPuzzleText(LineDigits(Puzzle));
    ASSERT_EQ(text.size(), 180);
    EXPECT_EQ(text.first(40), QByteArray("5 3 0 0 7 0 0 0 0 \r\n6 0 0 1 9 5 0 0 0 \r\n"));
    EXPECT_EQ(text.last(20), QByteArray("0 0 0 0 8 0 0 7 9 \r\n"));
}

TEST(PuzzleText, SaveWritesACellsSingleCandidateAndZeroOtherwise) {
    CandidateGrid grid{};
    for (DigitSet& set : grid)
        set = AllDigits;
    grid[0] = DigitSet{}; // no candidate
    grid[1] = DigitSet{}; // {4}
    grid[1].Include(4);
    grid[2] = DigitSet{}; // two candidates
    grid[2].Include(2);
    grid[2].Include(7);
    grid[80] = DigitSet{};
    grid[80].Include(9);
    const QByteArray text = FormatPuzzleText(DigitsOf(grid));
    ASSERT_EQ(text.size(), 180);
    EXPECT_EQ(text.first(20), QByteArray("0 4 0 0 0 0 0 0 0 \r\n"));
    EXPECT_EQ(text.last(20), QByteArray("0 0 0 0 0 0 0 0 9 \r\n"));
}

struct ParseCase {
    const char* Name;
    QByteArray Bytes;
    std::string Expected; // 81 digits, row by row
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.Name;
}

class PuzzleTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PuzzleTextParse, ReadsCellsByCharacterPosition) {
    EXPECT_EQ(DigitsText(ParsePuzzleText(GetParam().Bytes)), GetParam().Expected);
}

const std::string Zeros(81, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleTextParse,
    ::testing::Values(
        ParseCase{"SavedFile", Saved(), Puzzle},
        ParseCase{"LfOnlyLineEnds", Saved(' ', "\n"), Puzzle},
        // A lone CR is one character, like the CR LF pair.
        ParseCase{"CrOnlyLineEnds", Saved(' ', "\r"), Puzzle},
        ParseCase{"CommaSeparators", Saved(','), Puzzle},
        ParseCase{"DigitSeparators", Saved('7'), Puzzle},
        ParseCase{"TenthLineIgnored", Saved() + "9 9 9 9 9 9 9 9 9 \r\n", Puzzle},
        ParseCase{"TextAfter171CharactersIgnored", Saved(' ', "\n").first(171) + "123456789",
                  Puzzle},
        ParseCase{"CtrlZAfterRow3EndsTheText", Saved().first(60) + '\x1A' + Saved().sliced(60),
                  std::string(Puzzle).substr(0, 27) + std::string(54, '0')},
        ParseCase{"CtrlZInASeparatorEndsTheText", QByteArray("1 2\x1A") + Saved().sliced(4),
                  "12" + std::string(79, '0')},
        // Saved by an editor that starts its files with a UTF-8 byte-order mark.
        ParseCase{"Utf8ByteOrderMarkSkipped", "\xEF\xBB\xBF" + Saved(), Puzzle},
        ParseCase{"EmptyFile", QByteArray(), Zeros},
        ParseCase{"OnlyTheFirstRow", Saved().first(20),
                  std::string(Puzzle).substr(0, 9) + std::string(72, '0')},
        ParseCase{"EndsInsideRow2", Saved().first(27),
                  std::string(Puzzle).substr(0, 9) + "6001" + std::string(68, '0')},
        // Row 2 starts one character early, so its cells fall on the spaces.
        ParseCase{"NoSpaceAfterTheNinthDigit", QByteArray("1 2 3 4 5 6 7 8 9\r\n").repeated(9),
                  "123456789"
                  "000000000"
                  "234567891"
                  "000000000"
                  "345678912"
                  "000000000"
                  "456789123"
                  "000000000"
                  "567890000"},
        ParseCase{"NineDigitsWithoutSpaces", QByteArray("123456789\r\n").repeated(9),
                  "135791357"
                  "024680246"
                  "913579135"
                  "802468024"
                  "791357900" +
                      std::string(36, '0')},
        // CR CR LF is two characters: a lone CR, then the pair.
        ParseCase{"CrCrLfLineEnds", Saved(' ', "\r\r\n"),
                  "530070000"
                  "000000000"
                  "009800006"
                  "000000000"
                  "304008030"
                  "000000000"
                  "060060000"
                  "000000000"
                  "005000008"},
        ParseCase{"NonDigitsAtCellPositionsGiveZero",
                  QByteArray("a 0 . \x01 \xff : / \t 9 \r\n", 20) + Saved().sliced(20),
                  "000000009" + std::string(Puzzle).substr(9)},
        // Arabic-Indic one (D9 A1) and fullwidth one (EF BC 91) in UTF-8, then
        // Latin-1 superscript two and one: digits to Unicode, but not here.
        ParseCase{"OtherScriptsDigitsGiveZero",
                  QByteArray("\xD9\xA1\xEF\xBC\x91 \xB2 \xB9 6 7 8 9 \r\n") + Saved().sliced(20),
                  "000006789" + std::string(Puzzle).substr(9)}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.Name); });
