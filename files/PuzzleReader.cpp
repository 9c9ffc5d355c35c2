// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleReader.h"

#include "CharacterNames.h"
#include "HtmlTables.h"

#include <QCoreApplication>

#include <optional>

namespace {

// Box-drawing characters frame grids in posts as "|", "-" and "+" do.
bool IsBoxDrawing(QChar c) {
    return c.unicode() >= 0x2500 && c.unicode() <= 0x257F;
}

bool IsFrameCharacter(QChar c) {
    return c == u'-' || c == u'+' || c == u'*' || c == u'|' || c == u'=' || IsBoxDrawing(c);
}

// The line with every space-like character a plain space; one character
// for one, so positions keep.
QString Normalised(QStringView line) {
    QString plain = line.toString();
    // Tabs stay tabs, because SeparatedRow splits table rows on them and a blank in their place
    // would lose the empty fields.
    for (QChar& c : plain)
        if (c != u'\t' && IsSpaceLike(c.unicode()))
            c = u' ';
    return plain;
}

bool IsBlankLine(QStringView line) {
    for (QChar c : line)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

// True only with at least one frame character, so a line of nothing but blanks is no frame.
bool IsFrameLine(QStringView line) {
    bool frame = false;
    for (QChar c : line) {
        if (IsFrameCharacter(c))
            frame = true;
        else if (c != u' ' && c != u'\t')
            return false;
    }
    return frame;
}

// The section a line "[Name]" starts, in lower case.
std::optional<QString> SectionName(QStringView line) {
    const QStringView trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return std::nullopt;
    // Blanks inside the brackets go too: "[ Puzzle ]" gives "puzzle". "[]" gives an empty name,
    // which Take treats as a section other than the puzzle's.
    return trimmed.sliced(1, trimmed.size() - 2).trimmed().toString().toLower();
}

using Row = std::array<std::uint8_t, 9>;

bool IsVerticalBar(QChar c) {
    return c == u'|' || c == u'\u2502' || c == u'\u2503' || c == u'\u2551';
}

// The line with every vertical bar of a frame ("|", "│", "┃", "║") a "|".
QString WithPlainBars(QStringView line) {
    QString plain = line.toString();
    for (QChar& c : plain)
        if (IsVerticalBar(c))
            c = u'|';
    return plain;
}

// Nine fields between one kind of separator, each one cell or empty: a table
// row as browsers and spreadsheets copy it, or a framed row whose empty cells
// are blanks between bars ("║ 5 │ 3 │   ║").
std::optional<Row> SeparatedRow(QStringView line) {
    const QString barred = WithPlainBars(line);
    // The separators are tried in this order, and the first that splits the line into nine valid
    // fields wins. "5,3,,,7,,,," has eight commas, so nine fields: 5 3 0 0 7 0 0 0 0.
    for (const QChar separator : {QChar(u'\t'), QChar(u','), QChar(u';'), QChar(u'|')}) {
        if (!barred.contains(separator))
            continue;
        QList<QStringView> fields = QStringView(barred).split(separator);
        // A row with bars at both ends has ten bars and eleven fields; the blank first one goes
        // here and the blank last one below. With just nine fields nothing is dropped, since a
        // blank first field is then an empty cell.
        if (fields.size() > 9 && fields.front().trimmed().isEmpty() && separator == u'|')
            fields.removeFirst();
        if (fields.size() == 10 && fields.back().trimmed().isEmpty())
            fields.removeLast();
        if (fields.size() != 9)
            continue;
        Row row{};
        bool cells = true;
        for (int i = 0; i < 9 && cells; ++i) {
            const QStringView field = fields[i].trimmed();
            const int digit = field.isEmpty()     ? 0
                              : field.size() == 1 ? CellDigit(field[0].unicode())
                                                  : -1;
            // A -1 is stored as 255 on the next line, but that row is never returned, because
            // cells is now false.
            cells = digit >= 0;
            row[std::size_t(i)] = static_cast<std::uint8_t>(digit);
        }
        if (cells)
            return row;
    }
    return std::nullopt;
}

// Nine cells between blanks and bars: "53..7....", "5 3 0 0 7 0 0 0 0 ",
// "|53.|.7.|...|".
std::optional<Row> GridRow(QStringView line) {
    Row row{};
    int count = 0;
    for (QChar c : line) {
        if (c == u' ' || c == u'\t' || c == u'|' || IsBoxDrawing(c))
            continue;
        const int digit = CellDigit(c.unicode());
        // A character that is no cell, or a tenth cell, drops the count so far and has the whole
        // line tried again as separated fields.
        if (digit < 0 || count == 9)
            return SeparatedRow(line);
        row[std::size_t(count++)] = static_cast<std::uint8_t>(digit);
    }
    // Blanks are not counted above, so a barred row with blank empty cells comes up short here;
    // SeparatedRow counts its fields instead.
    if (count == 9)
        return row;
    return SeparatedRow(line);
}

// Why a line that starts as a puzzle line does is none, or nothing for a
// line that does not: the shortest puzzle has 17 givens, so a shorter run of
// cells is some other text.
QString DamagedLine(int number, QStringView line) {
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    qsizetype end = start;
    while (end < line.size() && LineCellDigit(line[end].unicode()) >= 0)
        ++end;
    const qsizetype cells = end - start;
    if (cells < 17)
        return {};
    // The run of cells ended cleanly, so only its length is wrong: 80 cells and then the line end
    // give "holds 80 cells, expected 81". Past this test, line[end] exists and can be named.
    if (end == line.size() || line[end] == u' ' || line[end] == u'\t' || line[end] == u'#')
        return QCoreApplication::translate("PuzzleReader", "line %1 holds %2 cells, expected 81")
            .arg(number)
            .arg(cells);
    const QString shown = DescribeCharacter(CharacterAt(line, end));
    // With 40 good cells before the odd character, the message names cell 41. With 81 or more, the
    // cells are all there and the character after them is to blame.
    if (cells < CellCount)
        return QCoreApplication::translate(
                   "PuzzleReader",
                   "line %1: cell %2 is %3, which is neither a digit 1 to 9 nor an empty cell")
            .arg(number)
            .arg(cells + 1)
            .arg(shown);
    return QCoreApplication::translate(
               "PuzzleReader",
               "line %1 holds %2 after %3 cells, where a blank, a tab or # must come before a "
               "rating")
        .arg(number)
        .arg(shown)
        .arg(cells);
}

// The reader's walk through the lines.
class LineWalk {
public:
    PuzzleReadResult Result;
    QString NearMiss; // why the first damaged puzzle is none

    // Sorts one line, the tests going from the most specific form to the least. Call it with the
    // lines in order, then EndRows once, or a grid left unfinished at the end of the text goes
    // unreported.
    void Take(int number, QStringView rawLine) {
        const QString line = Normalised(rawLine);
        // A heading also breaks off an open grid, so rows of two sections never join. Lines of
        // other sections are dropped before SkippedLines can count them.
        if (const auto section = SectionName(line)) {
            EndRows();
            InOtherSection = *section != u"puzzle";
            return;
        }
        if (InOtherSection)
            return;
        // After three or six rows the grid stays open; after four, EndRows gives those up and the
        // next row starts a new grid.
        if (IsBlankLine(line)) {
            // Blank lines may part the bands of a grid, not its rows.
            if (!Rows.empty() && Rows.size() % 3 != 0)
                EndRows();
            return;
        }
        // Rows is left as it is, so a frame line may stand between any two rows.
        if (IsFrameLine(line))
            return;
        const ParsedLine parsed = ParsePuzzleLine(line.toStdString());
        // A line the parser passes over still breaks off an open grid, though it is not itself
        // counted as skipped.
        if (parsed.Kind == LineKind::Skip) {
            EndRows();
            return;
        }
        if (parsed.Kind == LineKind::Puzzle) {
            EndRows();
            Add(parsed.Digits);
            return;
        }
        if (const auto row = GridRow(line)) {
            if (Rows.empty())
                FirstRowLine = number;
            Rows.push_back(*row);
            // Rows is emptied as soon as the ninth row is in, so EndRows later finds nothing to
            // report for a finished grid.
            if (Rows.size() == 9) {
                Digits digits;
                for (int r = 0; r < 9; ++r)
                    for (int c = 0; c < 9; ++c)
                        digits[CellIndex(r, c)] = Rows[std::size_t(r)][std::size_t(c)];
                Rows.clear();
                Add(digits);
            }
            LastRowLine = number;
            return;
        }
        // The open grid is closed first, so that its message, being about earlier lines, takes
        // NearMiss before this line can.
        EndRows();
        ++Result.SkippedLines;
        if (NearMiss.isEmpty())
            NearMiss = DamagedLine(number, line);
    }

    // Gives up an unfinished grid, if there is one: its lines count as skipped, and it becomes the
    // near miss unless an earlier one was kept.
    void EndRows() {
        if (Rows.empty())
            return;
        Result.SkippedLines += LastRowLine - FirstRowLine + 1;
        if (NearMiss.isEmpty())
            NearMiss =
                Rows.size() == 1
                    ? QCoreApplication::translate(
                          "PuzzleReader", "line %1 holds 1 row of nine cells, expected 9 rows")
                          .arg(FirstRowLine)
                    : QCoreApplication::translate(
                          "PuzzleReader", "lines %1 to %2 hold %3 rows of nine cells, expected 9")
                          .arg(FirstRowLine)
                          .arg(LastRowLine)
                          .arg(Rows.size());
        Rows.clear();
    }

private:
    // Compares with the last puzzle only: A, A, B, A is kept as A, B, A.
    void Add(const Digits& digits) {
        if (Result.Puzzles.empty() || Result.Puzzles.back() != digits)
            Result.Puzzles.push_back(digits);
    }

    bool InOtherSection = false;
    std::vector<Row> Rows; // of a grid not yet complete
    int FirstRowLine = 0;
    int LastRowLine = 0;
};

bool HoldsLetter(QStringView text, int lineNumber) {
    bool letter = false;
    int number = 0;
    // Lines are split at LF and CR only, as in ReadCellStream, which numbered the line; splitting
    // at all breaks, as the walk does, could look at a different line.
    ForEachTextLine(text, [&](QStringView line) {
        if (++number < lineNumber)
            return true;
        for (QChar c : line)
            letter |= c.isLetter();
        return false;
    });
    return letter;
}

} // namespace

PuzzleReadResult ReadPuzzles(QStringView text, QStringView html) {
    // Puzzles found in the tables settle the matter and the text is not read; without any, the
    // HTML is ignored.
    if (!html.isEmpty()) {
        PuzzleReadResult fromTables;
        fromTables.Puzzles = PuzzlesInHtmlTables(html);
        if (!fromTables.Puzzles.empty()) {
            fromTables.Kind = PuzzleTextKind::Puzzle;
            return fromTables;
        }
    }
    if (text.startsWith(u'\uFEFF'))
        text = text.sliced(1);
    LineWalk walk;
    int number = 0;
    ForEachTextLine(
        text,
        [&](QStringView line) {
            walk.Take(++number, line);
            return true;
        },
        true);
    walk.EndRows();
    // Only Result is moved out; walk.NearMiss is still needed below.
    PuzzleReadResult result = std::move(walk.Result);
    if (!result.Puzzles.empty()) {
        result.Kind = PuzzleTextKind::Puzzle;
        return result;
    }
    // Nothing line by line: the cells in any layout, as other programs'
    // files have them.
    int badLine = 0;
    const PuzzleTextResult stream = ReadCellStream(text, &badLine);
    result.SkippedLines = 0;
    result.Kind = stream.Kind;
    if (stream.Kind == PuzzleTextKind::Puzzle) {
        result.Puzzles.push_back(stream.Digits);
        return result;
    }
    // A heading in front of a damaged puzzle is not what is wrong.
    const bool blameHeading = stream.Kind == PuzzleTextKind::UnexpectedCharacter &&
                              HoldsLetter(text, badLine) && !walk.NearMiss.isEmpty();
    result.Reason = blameHeading ? walk.NearMiss : stream.Reason;
    return result;
}

PuzzleTextResult ReadPuzzleText(QStringView text) {
    const PuzzleReadResult read = ReadPuzzles(text);
    PuzzleTextResult result;
    result.Kind = read.Kind;
    result.Reason = read.Reason;
    if (read.Puzzles.size() == 1) {
        result.Digits = read.Puzzles.front();
    } else if (read.Puzzles.size() > 1) {
        // Digits stays all zero here, so a caller must look at Kind before using it.
        result.Kind = PuzzleTextKind::SeveralPuzzles;
        result.Reason =
            QCoreApplication::translate("PuzzleReader", "found %1 puzzles, expected one")
                .arg(read.Puzzles.size());
    }
    return result;
}
