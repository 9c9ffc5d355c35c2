// SPDX-License-Identifier: GPL-3.0-or-later
// The general reader on texts as people post, copy and save puzzles: forum
// posts, framed grids, web page tables, collections, and the near misses it
// must refuse with a reason rather than read as some other puzzle.
#include "PuzzleReader.h"

#include "DigitsText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string Puzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
// A second grid unlike Puzzle, so that cases with several puzzles show which ones were found and
// in what order.
const std::string Other =
    "000000010400000000020000000000050407008000300001090000300400200050100000000806000";

// Cuts count cells starting at index from and writes empty ones as dots: from 9 with count 3 gives
// "600", then "6..".
QString Cells(const std::string& digits, int from, int count) {
    return QString::fromStdString(digits.substr(std::size_t(from), std::size_t(count)))
        .replace('0', '.');
}

QString DottedLine(const std::string& digits = Puzzle) {
    return Cells(digits, 0, 81);
}

// The puzzle framed as forums draw it, "| 5 3 . | . 7 . | . . . |", with the
// given bar and rules above, between and below the bands.
QString Framed(const std::string& digits, const QString& bar, const QString& top,
               const QString& middle, const QString& bottom) {
    QString text = top + "\n";
    for (int row = 0; row < 9; ++row) {
        QString line = bar;
        for (int block = 0; block < 3; ++block) {
            // Block b of row r starts at cell r * 9 + b * 3. Row 4, block 1 takes cells 39 to 41,
            // "803", and adds " 8 . 3 " and a bar to the line.
            for (const QChar c : Cells(digits, row * 9 + block * 3, 3))
                line += QString(" ") + c;
            line += " " + bar;
        }
        text += line + "\n";
        // The middle rule parts the bands, so it follows rows 2 and 5 but not row 8, where the
        // bottom rule is added after the loop.
        if (row == 2 || row == 5)
            text += middle + "\n";
    }
    return text + bottom + "\n";
}

QString AsciiFrame(const std::string& digits = Puzzle) {
    // The rule is 25 characters wide, as is each row: one bar, then three blocks of six characters
    // for the cells, a blank and a bar.
    const QString rule = "+-------+-------+-------+";
    return Framed(digits, "|", rule, rule, rule);
}

QString BoxDrawingFrame() {
    return Framed(Puzzle, "│", "┌───────┬───────┬───────┐", "├───────┼───────┼───────┤",
                  "└───────┴───────┴───────┘");
}

// Every cell between bars and an empty cell blank, as grids drawn with
// box-drawing characters are: "║ 5 │ 3 │   ║   │ 7 │   ║ ...".
QString CellsBetweenBars() {
    QString text = "╔═══╤═══╤═══╦═══╤═══╤═══╦═══╤═══╤═══╗\n";
    for (int row = 0; row < 9; ++row) {
        QString line = "║";
        for (int column = 0; column < 9; ++column) {
            const char c = Puzzle[std::size_t(row * 9 + column)];
            // Each cell is three characters and a bar. An empty one is three blanks, so only the
            // bars tell where it stands. The heavy bar follows columns 2, 5 and 8, the last of
            // each block.
            line +=
                QString(" ") + (c == '0' ? ' ' : QChar(c)) + " " + (column % 3 == 2 ? "║" : "│");
        }
        text += line + "\n";
        // Every row but the last is followed by the same thin rule, even between bands.
        text += row == 8 ? "╚═══╧═══╧═══╩═══╧═══╧═══╩═══╧═══╧═══╝\n"
                         : "╟───┼───┼───╫───┼───┼───╫───┼───┼───╢\n";
    }
    return text;
}

// Rows of cells joined by separator, "" for an empty cell when emptyAsNothing.
QString SeparatedRows(const QString& separator, bool emptyAsNothing) {
    QString text;
    for (int row = 0; row < 9; ++row) {
        QStringList fields;
        for (int column = 0; column < 9; ++column) {
            const char c = Puzzle[std::size_t(row * 9 + column)];
            // With a tab and emptyAsNothing the first row has three tabs between 3 and 7 and four
            // after 7. Empty cells then show only as separators with nothing between them, and a
            // reader that skips blanks would lose them.
            fields << (c == '0' && emptyAsNothing ? QString() : QString(QChar(c)));
        }
        text += fields.join(separator) + "\r\n";
    }
    return text;
}

QString HtmlTable() {
    // The 1 in border=1 is part of a tag and must not be taken for a cell.
    QString html = "<html><body><!--StartFragment--><table class=\"grid\" border=1><tbody>";
    for (int row = 0; row < 9; ++row) {
        html += "\n<tr>";
        for (int column = 0; column < 9; ++column) {
            const char c = Puzzle[std::size_t(row * 9 + column)];
            // Empty cells come in two forms, a no-break space in odd columns and an element
            // without content in even ones. Digits are wrapped in a further element, so the text
            // of a cell may lie deeper than its td.
            html += c == '0'
                        ? (column % 2 ? "<td>&nbsp;</td>" : "<td class=\"e\"></td>")
                        : QString("<td><span style=\"font-weight:bold\">%1</span></td>").arg(c);
        }
        html += "</tr>";
    }
    return html + "</tbody></table><!--EndFragment--></body></html>";
}

// Three by three blocks, each a table, as some puzzle sites lay them out.
QString HtmlBlocks() {
    QString html = "<TABLE>";
    for (int blockRow = 0; blockRow < 3; ++blockRow) {
        html += "<TR>";
        for (int blockColumn = 0; blockColumn < 3; ++blockColumn) {
            html += "<TD><TABLE>";
            for (int r = 0; r < 3; ++r) {
                html += "<TR>";
                for (int c = 0; c < 3; ++c) {
                    // The cells come block by block, not row by row: the first nine are 530, 600
                    // and 098. The index turns this back into a row position: block row 1, block
                    // column 2, r 0 and c 2 give 3 * 9 + 6 + 2 = 35, the last cell of the fourth
                    // row.
                    const char d =
                        Puzzle[std::size_t((blockRow * 3 + r) * 9 + blockColumn * 3 + c)];
                    // The reference for the no-break space is itself written with digits. It must
                    // be decoded before cells are counted, or 1, 6 and 0 would be read as three
                    // cells.
                    html += QString("<TD>%1</TD>").arg(d == '0' ? QString("&#160;") : QString(d));
                }
                html += "</TR>";
            }
            html += "</TABLE></TD>";
        }
        html += "</TR>";
    }
    return html + "</TABLE>";
}

struct TextCase {
    const char* Name;
    QString Text;
    QString Html;
    std::vector<std::string> Expected; // the puzzles found, in order
    // The number of lines passed over as not part of a puzzle. It is compared only when a puzzle
    // is expected.
    int Skipped = 0;
    const char* Reason = ""; // when none is found
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.Name;
}

class RealWorldTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(RealWorldTexts, FindTheirPuzzlesOrSayWhy) {
    const TextCase& c = GetParam();
    const PuzzleReadResult read = ReadPuzzles(c.Text, c.Html);
    // Turned into strings of 81 digits, so that a failed comparison prints readable grids.
    std::vector<std::string> found;
    for (const Digits& digits : read.Puzzles)
        found.push_back(DigitsText(digits));
    EXPECT_EQ(found, c.Expected);
    // Checked for every case. Those that expect a puzzle leave Reason at its default, so a reason
    // given along with a puzzle fails the test.
    EXPECT_EQ(read.Reason.toStdString(), c.Reason);
    if (!c.Expected.empty()) {
        EXPECT_EQ(read.Kind, PuzzleTextKind::Puzzle);
        // In ForumPostWithHeadingAndRating the count is 3: the heading, the greeting and the
        // closing line. Blank lines and the rating after the cells do not count.
        // OnePerLineWithHeaderAndJunk gives 2, the words and the line of 80 cells, but not the
        // comment at its top.
        EXPECT_EQ(read.SkippedLines, c.Skipped);
    }
}

const QString Nbsp(QChar(0x00A0));

// A puzzle repeated among single lines is listed again, as in OnePerLineWithHeaderAndJunk, while a
// framed grid followed by its own line counts once. HtmlTableFromTheClipboard has plain text too
// short for a grid, so the puzzle must come from the HTML. Cells in messages count from 1, so
// replacing index 40 is reported as cell 41. PencilMarksAreNoPuzzle holds ten digits in all, and
// each counts as a cell of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealWorldTexts,
    ::testing::Values(
        TextCase{"ForumPostWithHeadingAndRating",
                 "Puzzle #12 (SE 7.2)\nFound this one in the weekly thread, enjoy!\n\n" +
                     DottedLine() + "  # SE 7.2\n\nSolution in the spoiler below.\n",
                 {},
                 {Puzzle},
                 3},
        TextCase{"RatingAfterATab", DottedLine() + "\tED=7.2/1.2/1.2", {}, {Puzzle}},
        TextCase{"AsteriskAndDashAsEmpty",
                 DottedLine().replace(QString("...."), QString("*-*-")),
                 {},
                 {Puzzle}},
        TextCase{"FramedForumGrid",
                 "Puzzle #12 (SE 7.2)\n" + AsciiFrame() + "Good luck!\n",
                 {},
                 {Puzzle},
                 2},
        TextCase{"BoxDrawingFrame", BoxDrawingFrame(), {}, {Puzzle}},
        TextCase{"BlankCellsBetweenBars", CellsBetweenBars(), {}, {Puzzle}},
        TextCase{"BlankCellsBetweenAsciiBars",
                 QString(CellsBetweenBars()).replace("│", "|").replace("║", "|"),
                 {},
                 {Puzzle}},
        TextCase{"NoBreakSpacesBetweenCells", SeparatedRows(Nbsp, false), {}, {Puzzle}},
        TextCase{
            "NarrowNoBreakSpacesBetweenCells", SeparatedRows(QChar(0x202F), false), {}, {Puzzle}},
        TextCase{
            "NoBreakSpacesInAFramedGrid", QString(AsciiFrame()).replace(' ', Nbsp), {}, {Puzzle}},
        TextCase{"ZeroWidthSpacesFromAWebForum",
                 Nbsp + DottedLine().insert(40, QChar(0x200B)),
                 {},
                 {Puzzle}},
        TextCase{"ByteOrderMarkAndCrLf",
                 QChar(0xFEFF) + QString(AsciiFrame()).replace("\n", "\r\n"),
                 {},
                 {Puzzle}},
        TextCase{"BandsPartedByBlankLines",
                 QString(SeparatedRows(" ", false))
                     .replace(QRegularExpression("((?:.*\\r\\n){3})"), "\\1\r\n"),
                 {},
                 {Puzzle}},
        TextCase{"OnePerLineWithHeaderAndJunk",
                 "# top puzzles\n" + DottedLine() + "\nnot a puzzle\n" + DottedLine(Other) + "\n" +
                     DottedLine().left(80) + "\n" + QString::fromStdString(Puzzle) + "\n",
                 {},
                 {Puzzle, Other, Puzzle},
                 2},
        TextCase{"TwoGridsUnderHeadings",
                 "Puzzle 1\n" + AsciiFrame() + "\nPuzzle 2\n" + AsciiFrame(Other),
                 {},
                 {Puzzle, Other},
                 2},
        TextCase{
            "GridAndItsLineAreOnePuzzle", AsciiFrame() + "\n" + DottedLine() + "\n", {}, {Puzzle}},
        TextCase{"SdkSections",
                 "[Puzzle]\n" + SeparatedRows("", false) + "[State]\n" +
                     SeparatedRows("", false).replace('0', '1'),
                 {},
                 {Puzzle}},
        TextCase{"TabsFromACopiedTable", SeparatedRows("\t", true), {}, {Puzzle}},
        TextCase{"SpreadsheetCommas", SeparatedRows(",", false), {}, {Puzzle}},
        TextCase{"HtmlTableFromTheClipboard", "5\t3\t\t\t7\n", HtmlTable(), {Puzzle}},
        TextCase{"HtmlTableOfBlocks", "", HtmlBlocks(), {Puzzle}},
        TextCase{"HtmlWithoutAPuzzleFallsBackToText",
                 DottedLine(),
                 "<table><tr><td>x</td></tr></table>",
                 {Puzzle}},
        // Refusals name what was found.
        TextCase{"HeadingAndAShortLine",
                 "Puzzle #12 (SE 7.2)\n" + DottedLine().left(80),
                 {},
                 {},
                 0,
                 "line 2 holds 80 cells, expected 81"},
        TextCase{"HeadingAndAGridOfEightRows",
                 "Puzzle #12\n" + SeparatedRows(" ", false).section("\r\n", 0, 7) + "\r\n",
                 {},
                 {},
                 0,
                 "lines 2 to 9 hold 8 rows of nine cells, expected 9"},
        TextCase{"HeadingAndALetterInTheLine",
                 "Puzzle #12\n" + DottedLine().replace(40, 1, "x"),
                 {},
                 {},
                 0,
                 "line 2: cell 41 is 'x', which is neither a digit 1 to 9 nor an empty cell"},
        TextCase{"PencilMarksAreNoPuzzle",
                 "| 125 3 46 | 7 89 1 |\n",
                 {},
                 {},
                 0,
                 "found 10 cells, expected 81"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

} // namespace
