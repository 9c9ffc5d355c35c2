// SPDX-License-Identifier: GPL-3.0-or-later
#include "HtmlTables.h"

#include "CharacterNames.h"
#include "PuzzleLine.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace {

// Cells name the tables inside them by index because all tables lie in one vector that grows
// during the reading; a pointer into it could be left dangling.
struct HtmlCell {
    QString Text;
    std::vector<std::size_t> Tables; // the tables inside it, by index
};

struct HtmlTable {
    std::vector<std::vector<HtmlCell>> Rows;
};

// A tag's name in lower case, "/" in front for an end tag.
QString TagName(QStringView tag) {
    qsizetype at = 0;
    QString name;
    if (at < tag.size() && tag[at] == u'/') {
        name += u'/';
        ++at;
    }
    // The name ends at the first character that is no letter or digit, so attributes fall away:
    // "TD class=x" gives "td" and "br/" gives "br". A comment's "!--" gives an empty name, which
    // matches no tag.
    while (at < tag.size() && (tag[at].isLetterOrNumber()))
        name += tag[at++].toLower();
    return name;
}

// The character a reference such as "&nbsp;" or "&#160;" stands for, and its
// length; nothing for an ampersand that starts no known reference.
std::optional<std::pair<char32_t, qsizetype>> Reference(QStringView html, qsizetype at) {
    // A reference is short: only a few characters are looked at.
    const qsizetype found =
        html.sliced(at, std::min<qsizetype>(12, html.size() - at)).indexOf(u';');
    if (found < 0)
        return std::nullopt;
    // For "&nbsp;" the semicolon is found at 5: the name is the four characters between, and the
    // length 6 counts both the ampersand and the semicolon.
    const qsizetype end = at + found;
    const QStringView name = html.sliced(at + 1, end - at - 1);
    const qsizetype length = end - at + 1;
    if (name.startsWith(u'#')) {
        bool ok = false;
        // Both "&#xA0;" and "&#160;" give 160. The conversion clears ok when there are no digits
        // or a wrong one, and the reference is then not taken.
        const uint code = name.startsWith(u"#x", Qt::CaseInsensitive)
                              ? name.sliced(2).toUInt(&ok, 16)
                              : name.sliced(1).toUInt(&ok, 10);
        if (ok && code <= 0x10FFFF)
            return std::pair{char32_t(code), length};
        return std::nullopt;
    }
    static constexpr std::pair<const char16_t*, char32_t> Named[] = {
        {u"nbsp", 0xA0},  {u"amp", U'&'},    {u"lt", U'<'},     {u"gt", U'>'},      {u"quot", U'"'},
        {u"apos", U'\''}, {u"ensp", 0x2002}, {u"emsp", 0x2003}, {u"thinsp", 0x2009}};
    // Names are compared with their case, so "&NBSP;" is not known and its ampersand is read as
    // plain text.
    for (const auto& [text, code] : Named)
        if (name == QStringView(text))
            return std::pair{code, length};
    return std::nullopt;
}

// The digit of a cell's text, or -1 when it is no puzzle's cell.
int CellOf(const HtmlCell& cell) {
    // A cell around another table is never a digit, whatever text stands beside that table.
    if (!cell.Tables.empty())
        return -1;
    QString kept;
    for (qsizetype at = 0; at < cell.Text.size(); ++at)
        if (!IsSpaceLike(cell.Text[at].unicode()) && cell.Text[at] != u'\n')
            kept += cell.Text[at];
    if (kept.isEmpty())
        return 0;
    // " 5 " is left with one character and read as a digit, while "12" keeps two and gives -1.
    // Blanks alone have already given 0.
    return kept.size() == 1 ? LineCellDigit(kept[0].unicode()) : -1;
}

// The rows that hold cells; rows without any (a table's spacing) do not count.
std::vector<const std::vector<HtmlCell>*> RowsWithCells(const HtmlTable& table) {
    std::vector<const std::vector<HtmlCell>*> rows;
    for (const auto& row : table.Rows)
        if (!row.empty())
            rows.push_back(&row);
    return rows;
}

// The table as a grid of size by size digits, row-major.
std::optional<std::vector<int>> Grid(const HtmlTable& table, std::size_t size) {
    // The count must match exactly: one more row with cells, such as a heading, makes the table no
    // grid.
    const auto rows = RowsWithCells(table);
    if (rows.size() != size)
        return std::nullopt;
    std::vector<int> cells;
    for (const auto* row : rows) {
        if (row->size() != size)
            return std::nullopt;
        for (const HtmlCell& cell : *row) {
            const int digit = CellOf(cell);
            if (digit < 0)
                return std::nullopt;
            cells.push_back(digit);
        }
    }
    return cells;
}

std::optional<Digits> PuzzleOf(const std::vector<HtmlTable>& tables, std::size_t index) {
    const HtmlTable& table = tables[index];
    Digits digits;
    // A plain table of nine by nine is tried first; its digits are already in the order of the
    // cells and are copied straight over.
    if (const auto cells = Grid(table, 9)) {
        for (int cell = 0; cell < CellCount; ++cell)
            digits[cell] = static_cast<std::uint8_t>((*cells)[std::size_t(cell)]);
        return digits;
    }
    // Three by three blocks, each a table of its own.
    const auto rows = RowsWithCells(table);
    if (rows.size() != 3)
        return std::nullopt;
    for (int blockRow = 0; blockRow < 3; ++blockRow) {
        if (rows[std::size_t(blockRow)]->size() != 3)
            return std::nullopt;
        for (int blockColumn = 0; blockColumn < 3; ++blockColumn) {
            const HtmlCell& outer = (*rows[std::size_t(blockRow)])[std::size_t(blockColumn)];
            // Each outer cell must hold exactly one table; text beside it is not looked at.
            if (outer.Tables.size() != 1)
                return std::nullopt;
            const auto block = Grid(tables[outer.Tables.front()], 3);
            if (!block)
                return std::nullopt;
            // The digit i of a block goes to row i / 3 and column i % 3 within it: in block row 1
            // and block column 2, i = 5 lands in row 4, column 8, counted from 0.
            for (int i = 0; i < 9; ++i)
                digits[CellIndex(blockRow * 3 + i / 3, blockColumn * 3 + i % 3)] =
                    static_cast<std::uint8_t>((*block)[std::size_t(i)]);
        }
    }
    return digits;
}

} // namespace

// The text is read once from front to back, filling the tables as their tags come; only then is
// each closed table tried as a puzzle.
std::vector<Digits> PuzzlesInHtmlTables(QStringView html) {
    std::vector<HtmlTable> tables;
    std::vector<std::size_t> open;   // the tables being read, innermost last
    std::vector<std::size_t> closed; // in the order their ends came
    // The cell text goes to the innermost open table's last cell, if any.
    const auto currentCell = [&]() -> HtmlCell* {
        // The pointer given back holds only until a table, row or cell is added, so each use asks
        // for it anew.
        if (open.empty())
            return nullptr;
        HtmlTable& table = tables[open.back()];
        if (table.Rows.empty() || table.Rows.back().empty())
            return nullptr;
        return &table.Rows.back().back();
    };
    qsizetype at = 0;
    while (at < html.size()) {
        const QChar c = html[at];
        if (c == u'<') {
            const qsizetype end = html.indexOf(u'>', at);
            // A tag that never ends stops the reading; the tables closed before it still count.
            if (end < 0)
                break;
            const QString name = TagName(html.sliced(at + 1, end - at - 1));
            if (name == u"table") {
                // The outer cell must note the new table before that is opened: afterwards
                // currentCell would look into the new table. The size of the vector is the index
                // the new table is about to get.
                if (HtmlCell* cell = currentCell())
                    cell->Tables.push_back(tables.size());
                open.push_back(tables.size());
                tables.emplace_back();
            } else if (name == u"/table" && !open.empty()) {
                // Inner tables end before the one around them, so they come first in the result. A
                // table without an end tag is not tried.
                closed.push_back(open.back());
                open.pop_back();
            } else if (name == u"tr" && !open.empty()) {
                tables[open.back()].Rows.emplace_back();
            } else if ((name == u"td" || name == u"th") && !open.empty()) {
                HtmlTable& table = tables[open.back()];
                // A cell without a row tag before it still gets a row. End tags of rows and cells
                // are not needed, as the next start tag begins a new one.
                if (table.Rows.empty())
                    table.Rows.emplace_back();
                table.Rows.back().emplace_back();
            } else if (name == u"br" || name == u"p" || name == u"div") {
                if (HtmlCell* cell = currentCell())
                    cell->Text += u' ';
            }
            at = end + 1;
            continue;
        }
        QString text(c);
        qsizetype length = 1;
        if (c == u'&') {
            if (const auto reference = Reference(html, at)) {
                text = QString::fromUcs4(&reference->first, 1);
                length = reference->second;
            }
        }
        // Text outside the cells, such as that between two rows, is dropped.
        if (HtmlCell* cell = currentCell())
            cell->Text += text;
        // A reference is passed over whole, six characters for "&#160;", so that its name is not
        // read again as text.
        at += length;
    }
    std::vector<Digits> puzzles;
    // This waits until everything is read because a table of blocks needs its inner tables
    // complete. Such a block is tried by itself too, but three rows of plain digits make no
    // puzzle.
    for (const std::size_t index : closed)
        if (const auto puzzle = PuzzleOf(tables, index))
            puzzles.push_back(*puzzle);
    return puzzles;
}
