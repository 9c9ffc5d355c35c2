// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles from anywhere in the window: collections walked with Next Puzzle
// and Previous Puzzle, the file's name in the title, web page tables on the
// clipboard, the cell's paste, and the reports that must not blame a good
// puzzle or run off the screen.
#include "PuzzleFile.h"
#include "Version.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const std::string First =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string Second =
    "....1.4..1.3..7.......4..2.7..........9...........8..2.6..5.......1..9.2..4.3....";
const std::string Third =
    "000000010400000000020000000000050407008000300001090000300400200050100000000806000";

std::string Shown(std::string puzzle) {
    std::replace(puzzle.begin(), puzzle.end(), '.', '0');
    return puzzle;
}

QString Caption() {
    return QLatin1String(GridmereCaption);
}

class PuzzleCollection : public ShownWindowTest {
protected:
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Main->Commands().PasteGrid1->trigger();
    }
};

} // namespace

TEST_F(PuzzleCollection, PastedCollectionShowsTheFirstAndIsWalkedWithItsKeys) {
    EXPECT_FALSE(Main->Commands().NextPuzzle1->isEnabled()) << "no collection yet";
    EXPECT_FALSE(Main->Commands().PreviousPuzzle1->isEnabled());
    Paste(QString::fromStdString("# three puzzles\n" + First + "\nnot a puzzle\n" + Second +
                                 " SE 9.1\n" + Third + "\n"));
    EXPECT_EQ(ShownCells(*Main), Shown(First));
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(Log[0].startsWith("box: Puzzle 1 of 3 is in the grid.")) << Log[0].toStdString();
    EXPECT_TRUE(Log[0].contains("Ctrl+PgDown")) << Log[0].toStdString();
    EXPECT_TRUE(Log[0].endsWith("Lines skipped because they hold no puzzle: 1."));
    EXPECT_EQ(Main->windowTitle(), Caption() + " - 1 of 3");
    EXPECT_TRUE(Main->Commands().NextPuzzle1->isEnabled());
    EXPECT_FALSE(Main->Commands().PreviousPuzzle1->isEnabled());

    Reactivate();
    Main->Grid()->Cell(0)->setFocus();
    Press(Qt::Key_PageDown); // without Ctrl the key is the cell's
    EXPECT_EQ(ShownCells(*Main), Shown(First));
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main), Shown(Second));
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main), Shown(Third));
    EXPECT_EQ(Main->windowTitle(), Caption() + " - 3 of 3");
    EXPECT_FALSE(Main->Commands().NextPuzzle1->isEnabled());
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ShownCells(*Main), Shown(Second));
    EXPECT_EQ(FormatPuzzleLine(DigitsOf(Main->Engine.EnteredGrid)), Second);
    EXPECT_EQ(Log.size(), 1) << "walking shows no box";

    // One puzzle is no collection: nothing to walk, no box.
    Paste(QString::fromStdString(First));
    EXPECT_FALSE(Main->Commands().NextPuzzle1->isEnabled());
    EXPECT_FALSE(Main->Commands().PreviousPuzzle1->isEnabled());
    EXPECT_EQ(Main->windowTitle(), Caption());
    EXPECT_EQ(Log.size(), 1);
}

TEST_F(PuzzleCollection, TitleNamesTheFileWhileTheGridHoldsItsPuzzle) {
    QTemporaryDir dir;
    const QString path = dir.filePath("weekly.sdm");
    Write(path, QByteArray::fromStdString(First + "\r\n" + Second + "\r\n"));
    Main->OpenPuzzleFile(QFile::encodeName(path));
    EXPECT_EQ(ShownCells(*Main), Shown(First));
    EXPECT_EQ(Main->windowTitle(), Caption() + " - weekly.sdm (1 of 2)");
    // Solving keeps the puzzle's givens: the title stays.
    Main->Commands().SolveCompletely1->trigger();
    EXPECT_EQ(Main->windowTitle(), Caption() + " - weekly.sdm (1 of 2)");
    // A changed given makes it another puzzle.
    Main->Grid()->Cell(0)->setText("1");
    EXPECT_EQ(Main->windowTitle(), Caption());
    Main->Commands().NextPuzzle1->trigger();
    EXPECT_EQ(Main->windowTitle(), Caption() + " - weekly.sdm (2 of 2)");
    Main->Commands().New1->trigger();
    EXPECT_EQ(Main->windowTitle(), Caption());

    // A file of one puzzle: its name alone.
    const QString single = dir.filePath("daily.txt");
    Write(single, FormatPuzzleText(LineDigits(First)));
    Main->OpenPuzzleFile(QFile::encodeName(single));
    EXPECT_EQ(Main->windowTitle(), Caption() + " - daily.txt");
}

TEST_F(PuzzleCollection, WebPageTableOnTheClipboardPastes) {
    QString html = "<meta charset='utf-8'><table><tbody>";
    for (int row = 0; row < 9; ++row) {
        html += "<tr>";
        for (int column = 0; column < 9; ++column) {
            const char c = First[std::size_t(row * 9 + column)];
            html += c == '.' ? QString("<td>&nbsp;</td>") : QString("<td>%1</td>").arg(c);
        }
        html += "</tr>";
    }
    html += "</tbody></table>";
    auto* data = new QMimeData;
    data->setHtml(html);
    data->setText("5\t3\n6\n"); // what a browser makes of the table as text
    QGuiApplication::clipboard()->setMimeData(data);
    Main->Commands().PasteGrid1->trigger();
    EXPECT_EQ(ShownCells(*Main), Shown(First));
    EXPECT_TRUE(Log.isEmpty()) << Log.join('\n').toStdString();
}

TEST_F(PuzzleCollection, ClipboardWithoutTextIsRefusedAsSuch) {
    EnterPuzzle(*Main, First);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    Main->Commands().PasteGrid1->trigger();
    // A copied file is its address, which is no puzzle either.
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile("/tmp/puzzle.txt")});
    QGuiApplication::clipboard()->setMimeData(file);
    Main->Commands().PasteGrid1->trigger();
    EXPECT_EQ(Log, (QStringList{"box: The clipboard holds no text, so no puzzle: copy the puzzle "
                                "as text.",
                                "box: The clipboard holds a copied file, not its text: open it "
                                "with Load Puzzle (F2), or drop it on the window."}));
    EXPECT_EQ(ShownCells(*Main), Shown(First));
}

// Ctrl+V and the cell's context menu do the same: a digit into the cell,
// anything else to Paste Grid, which pastes a puzzle or gives its reason.
TEST_F(PuzzleCollection, CellPasteByKeyAndByMenuAgree) {
    EnterPuzzle(*Main, First);
    DigitCell* cell = Main->Grid()->Cell(2);
    const auto pasteByMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                cell->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(cell, &event);
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<QMenu*>(top); found && found->isVisible())
                menu = found;
        ASSERT_NE(menu, nullptr);
        QAction* paste = menu->findChild<QAction*>("edit-paste");
        if (paste == nullptr)
            for (QAction* action : menu->actions())
                if (action->objectName() == "edit-paste")
                    paste = action;
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        menu->close();
    };
    const auto pasteByKey = [&] {
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    };
    for (const auto& paste :
         {std::function<void()>(pasteByKey), std::function<void()>(pasteByMenu)}) {
        EnterPuzzle(*Main, First);
        Log.clear();
        QGuiApplication::clipboard()->setText(" 8\n");
        paste();
        std::string expected = Shown(First);
        expected[2] = '8';
        EXPECT_EQ(ShownCells(*Main), expected);
        QGuiApplication::clipboard()->setText("Puzzle: 53..7");
        paste();
        ASSERT_EQ(Log.size(), 1);
        EXPECT_TRUE(Log[0].startsWith("box: The clipboard holds no puzzle:\n"))
            << Log[0].toStdString();
        EXPECT_EQ(ShownCells(*Main), expected);
        QGuiApplication::clipboard()->setText(QString::fromStdString("Puzzle #3\n" + Third));
        paste();
        EXPECT_EQ(ShownCells(*Main), Shown(Third));
        Reactivate();
    }
}

// Run gives up at its guess limit on this 17-clue puzzle, which has exactly
// one solution: the box says so, and does not blame the puzzle.
TEST_F(PuzzleCollection, RunAtItsGuessLimitPointsToSolveCompletely) {
    EnterPuzzle(
        *Main, ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...");
    Main->Commands().Run2->trigger();
    EXPECT_EQ(Log,
              QStringList{"box: Run stopped at its guess limit, so the zeros are cells it left "
                          "open.\nThe puzzle has exactly one solution: Solve Completely "
                          "(Shift+F5) solves it."});
    // Without a solution the old report stands.
    Log.clear();
    EnterPuzzle(*Main, "12345678" + std::string(45, '.') + "9" + std::string(27, '.'));
    Main->Commands().Run2->trigger();
    EXPECT_EQ(Log, QStringList{"box: There are zeros in the result. This probably means\nthat the "
                               "original puzzle was badly formed."});
}

// A grid full of repeats gives a report of hundreds of lines: it scrolls in a
// box that fits on the screen, OK on it.
TEST_F(PuzzleCollection, LongDuplicateReportScrollsOnTheScreen) {
    EnterPuzzle(*Main, std::string(81, '1'));
    QRect box;
    bool scrolls = false;
    Modals->Next<QMessageBox>([&](QMessageBox* shown) {
        box = shown->frameGeometry();
        scrolls = shown->findChild<QScrollArea*>("ErrorBoxScroll") != nullptr;
        shown->accept();
    });
    Main->Commands().Run2->trigger();
    EXPECT_TRUE(scrolls);
    EXPECT_LE(box.height(), Main->screen()->availableGeometry().height());
}
