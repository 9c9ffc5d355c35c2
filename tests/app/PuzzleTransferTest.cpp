// SPDX-License-Identifier: GPL-3.0-or-later
#include "PuzzleFile.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

const std::string Puzzle =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// A puzzle as the cells show it: "0" for an empty cell.
std::string Shown(std::string puzzle) {
    std::replace(puzzle.begin(), puzzle.end(), '.', '0');
    return puzzle;
}

QString NineLines(const std::string& puzzle) {
    QString text;
    for (int row = 0; row < 9; ++row)
        text += QString::fromStdString(puzzle.substr(row * 9, 9)) + "\r\n";
    return text;
}

void SetClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void PressIn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, key, modifiers);
}

constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

class PuzzleTransfer : public ShownWindowTest {
protected:
    QStringList& Log() { return Modals->Log; }

    // A closed message box leaves no active window on the offscreen
    // platform, where no window manager gives the activation back.
    void Reactivate() {
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    }
};

} // namespace

TEST_F(PuzzleTransfer, CopyGridThenPasteGridGivesTheSameGrid) {
    EnterPuzzle(*Main, Puzzle);
    QWidget* cell = Main->Grid()->Cell(40);
    cell->setFocus();
    PressIn(cell, Qt::Key_C, CtrlShift);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Puzzle);

    // Pasted like a loaded puzzle: the result of a run goes with the status.
    EnterPuzzle(*Main, ThreeSweeps);
    PressIn(cell, Qt::Key_F5);
    ASSERT_TRUE(Main->Label()->isVisible());
    PressIn(cell, Qt::Key_V, CtrlShift);
    EXPECT_EQ(ShownCells(*Main), Shown(Puzzle));
    EXPECT_EQ(FormatPuzzleLine(DigitsOf(Main->Engine.EnteredGrid)), Puzzle);
    EXPECT_FALSE(Main->Label()->isVisible());
    EXPECT_EQ(Main->Progress()->value(), 0);
    EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
}

TEST_F(PuzzleTransfer, PasteOfTextWithoutAPuzzleLeavesEveryCellAndSaysWhy) {
    struct JunkRow {
        QString Clipboard;
        QString Box;
    };
    const JunkRow rows[] = {
        {QString::fromStdString(Puzzle).left(80),
         "box: The clipboard holds no puzzle:\nfound 80 cells, expected 81."},
        {NineLines(Shown(Puzzle)).section('\n', 0, 7),
         "box: The clipboard holds no puzzle:\nfound 72 cells, expected 81."},
        {"Puzzle #12 (SE 7.2)\n" + QString::fromStdString(Puzzle).left(80),
         "box: The clipboard holds no puzzle:\nline 2 holds 80 cells, expected 81."},
        {"Sudoku of the day", "box: The clipboard holds no puzzle:\nline 1 holds 'S', which is "
                              "neither a digit 1 to 9 nor an empty cell (0, . or _)."},
        {"", "box: The clipboard holds no puzzle:\nfound 0 cells, expected 81."},
    };
    EnterPuzzle(*Main, ThreeSweeps);
    for (const JunkRow& row : rows) {
        Log().clear();
        SetClipboard(row.Clipboard);
        Main->Grid()->Cell(0)->setFocus();
        PressIn(Main->Grid()->Cell(0), Qt::Key_V, CtrlShift);
        EXPECT_EQ(Log(), QStringList{row.Box});
        EXPECT_EQ(ShownCells(*Main), Shown(ThreeSweeps));
        Reactivate();
    }
}

TEST_F(PuzzleTransfer, CtrlVInACellPastesAWholePuzzleOrOneDigit) {
    DigitCell* cell = Main->Grid()->Cell(10);
    cell->setFocus();
    SetClipboard(NineLines(Puzzle));
    PressIn(cell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main), Shown(Puzzle));

    // One digit, with the line end a copy from a text often brings, goes into
    // the cell alone and replaces its digit.
    SetClipboard("4\n");
    cell->setFocus();
    PressIn(cell, Qt::Key_V, Qt::ControlModifier);
    std::string expected = Shown(Puzzle);
    expected[10] = '4';
    EXPECT_EQ(ShownCells(*Main), expected);
    EXPECT_TRUE(Log().isEmpty()) << Log().join('\n').toStdString();
}

namespace {

// Drags data onto the window over a cell and drops it there, the way the
// window system delivers a drag: to the window, which finds the widget that
// takes drops. Returns whether the drag was accepted.
bool DropOnCell(TMain& window, int cell, const QMimeData& data) {
    QWindow* handle = window.windowHandle();
    const QPoint at = window.Grid()->Cell(cell)->mapTo(&window, QPoint(8, 10));
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &enter);
    if (!enter.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return false;
    }
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "a move would take the text from its source";
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

} // namespace

TEST_F(PuzzleTransfer, DroppedFilesLoadAndDroppedTextIsPasted) {
    QTemporaryDir dir;
    const QString sdk = dir.filePath("daily.sdk");
    Write(sdk, "#Afrom a newspaper\r\n" + NineLines(Puzzle).toLatin1());
    const QString missing = dir.filePath("missing.txt");
    // A name that is not UTF-8 (Latin-1 "café.sdk"): only its bytes find it.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.sdk";
    {
        std::FILE* file = std::fopen(latin1.constData(), "wb");
        ASSERT_NE(file, nullptr);
        const QByteArray bytes = "#Afrom a newspaper\r\n" + NineLines(Puzzle).toLatin1();
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, bytes.size(), file), size_t(bytes.size()));
        std::fclose(file);
    }
    const QUrl latin1Url = QUrl::fromEncoded("file://" + latin1.toPercentEncoding("/"));

    struct DropRow {
        const char* Name;
        QList<QUrl> Urls;
        QString Text;
        bool Accepted;
        std::string Cells; // what the grid shows afterwards
        QString Box;       // the error box shown, if any
    };
    const std::string typed = Shown(ThreeSweeps);
    const DropRow rows[] = {
        // File managers send the file's address as text too.
        {"file",
         {QUrl::fromLocalFile(sdk)},
         QUrl::fromLocalFile(sdk).toString(),
         true,
         Shown(Puzzle),
         {}},
        {"file whose name is not UTF-8", {latin1Url}, {}, true, Shown(Puzzle), {}},
        {"text", {}, QString::fromStdString(Puzzle), true, Shown(Puzzle), {}},
        {"text without a puzzle",
         {},
         "12345",
         true,
         typed,
         "box: The dropped text holds no puzzle:\nfound 5 cells, expected 81."},
        {"missing file",
         {QUrl::fromLocalFile(missing)},
         {},
         true,
         typed,
         "box: Cannot read file " + missing + ":\nNo such file or directory."},
        {"web link",
         {QUrl("https://example.org/daily.sdk")},
         "https://example.org/daily.sdk",
         false,
         typed,
         {}},
    };
    for (const DropRow& row : rows) {
        EnterPuzzle(*Main, ThreeSweeps);
        Log().clear();
        QMimeData data;
        if (!row.Urls.isEmpty())
            data.setUrls(row.Urls);
        if (!row.Text.isEmpty())
            data.setText(row.Text);
        EXPECT_EQ(DropOnCell(*Main, 30, data), row.Accepted) << row.Name;
        // The puzzle is taken once the drop has returned to its source.
        const QStringList boxes = row.Box.isEmpty() ? QStringList() : QStringList{row.Box};
        const auto settled = [&] { return ShownCells(*Main) == row.Cells && Log() == boxes; };
        EXPECT_TRUE(QTest::qWaitFor(settled, 5000)) << row.Name << ": cells " << ShownCells(*Main)
                                                    << ", boxes " << Log().join('\n').toStdString();
        Reactivate();
    }
}
