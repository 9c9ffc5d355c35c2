// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPrinter.h"
#include "Version.h"
#include "WindowTestSupport.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// The standard output of a tool, or an empty string after a test failure
// that says why it did not run.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                      << process.errorString().toStdString() << " "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// The digits of the text before the footer, in reading order.
std::string DigitsAboveFooter(const QString& text) {
    std::string digits;
    for (QChar c : text.left(text.indexOf("Gridmere"))) {
        if (c >= u'0' && c <= u'9')
            digits += c.toLatin1();
    }
    return digits;
}

// A printed page rendered in grey at 100 dots per inch, with the grid found
// on it: the square from the left, right and top extremes of the ink.
struct RenderedPage {
    QImage Image;
    QRect Grid;

    static bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

    // Dark pixels in the middle of a cell, away from its lines.
    int InkIn(int cell) const {
        const double size = Grid.width() / 9.0;
        const int left = Grid.left() + static_cast<int>((cell % 9 + 0.2) * size);
        const int top = Grid.top() + static_cast<int>((cell / 9 + 0.2) * size);
        int ink = 0;
        for (int y = top; y < top + 0.6 * size; ++y)
            for (int x = left; x < left + 0.6 * size; ++x)
                ink += Dark(Image, x, y);
        return ink;
    }

    // Dark pixels in the rows from y to the bottom of the page.
    int InkBelow(int y) const {
        int ink = 0;
        for (; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                ink += Dark(Image, x, y);
        return ink;
    }
};

RenderedPage Render(const QString& pdf) {
    const QString prefix = pdf.chopped(4) + "-page";
    RunTool("pdftoppm", {"-r", "100", "-gray", "-singlefile", pdf, prefix});
    RenderedPage page;
    page.Image = QImage(prefix + ".pgm");
    if (page.Image.isNull()) {
        ADD_FAILURE() << "no rendering of " << pdf.toStdString();
        return page;
    }
    int left = page.Image.width(), right = -1, top = -1;
    for (int y = 0; y < page.Image.height(); ++y)
        for (int x = 0; x < page.Image.width(); ++x)
            if (RenderedPage::Dark(page.Image, x, y)) {
                top = top < 0 ? y : top;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    page.Grid = QRect(left, top, right - left + 1, right - left + 1);
    return page;
}

class GridPrinting : public ShownWindowTest {
protected:
    // Ctrl+P, then Print in the preview with the printer set to a PDF file,
    // as choosing to print to a file in the print dialog does.
    void PrintToPdf(const QString& path) {
        Modals->Next<QPrintPreviewDialog>([path](QPrintPreviewDialog* dialog) {
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(path);
            dialog->findChild<QPrintPreviewWidget*>()->print();
            dialog->reject();
        });
        Main->Grid()->Cell(0)->setFocus();
        QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_P, Qt::ControlModifier);
        Main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(GridPrinting, PdfHoldsTheDigitsInOrderWithTheSolvedGridsGivensInBold) {
    // The puzzle, the grid Run solved from it, and the same digits typed in.
    EnterPuzzle(*Main, ThreeSweeps);
    PrintToPdf(Dir.filePath("puzzle.pdf"));
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_F5);
    const std::string solution = ShownCells(*Main);
    ASSERT_TRUE(IsSolutionOf(solution, ThreeSweeps));
    PrintToPdf(Dir.filePath("solved.pdf"));
    QTest::keyClick(Main->Grid()->Cell(0), Qt::Key_F1);
    EnterPuzzle(*Main, solution);
    PrintToPdf(Dir.filePath("typed.pdf"));
    EXPECT_TRUE(Modals->Log.isEmpty()) << Modals->Log.join('\n').toStdString();

    std::string givens = ThreeSweeps;
    givens.erase(std::remove(givens.begin(), givens.end(), '.'), givens.end());
    const struct {
        const char* File;
        std::string Digits;
    } printed[] = {{"puzzle.pdf", givens}, {"solved.pdf", solution}, {"typed.pdf", solution}};
    for (const auto& page : printed) {
        const QString text =
            QString::fromUtf8(RunTool("pdftotext", {"-layout", Dir.filePath(page.File), "-"}));
        EXPECT_EQ(DigitsAboveFooter(text), page.Digits) << page.File << ":\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(GridmereCaption))) << page.File;
        const QString today = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
        EXPECT_TRUE(text.simplified().contains(today))
            << page.File << " lacks " << today.toStdString();
    }

    const RenderedPage puzzle = Render(Dir.filePath("puzzle.pdf"));
    const RenderedPage solved = Render(Dir.filePath("solved.pdf"));
    const RenderedPage typed = Render(Dir.filePath("typed.pdf"));
    ASSERT_FALSE(solved.Image.isNull());
    // A square: its bottom line lies as far below its top as its sides are
    // apart, and the footer stands below it.
    const QRect grid = solved.Grid;
    int bottomLine = 0;
    for (int y = grid.bottom() - 2; y <= grid.bottom(); ++y)
        for (int x = grid.left(); x <= grid.right(); ++x)
            bottomLine += RenderedPage::Dark(solved.Image, x, y);
    EXPECT_GT(bottomLine, grid.width()) << "no thick line at the bottom of a square grid";
    EXPECT_GT(grid.width(), solved.Image.width() / 2);
    EXPECT_GT(solved.InkBelow(grid.bottom() + 3), 0) << "no footer";
    EXPECT_EQ(puzzle.Grid, grid);
    EXPECT_EQ(typed.Grid, grid);

    for (int cell = 0; cell < CellCount; ++cell) {
        const bool given = ThreeSweeps[cell] != '.';
        EXPECT_EQ(puzzle.InkIn(cell) > 0, given) << "cell " << cell;
        if (given)
            EXPECT_GT(solved.InkIn(cell), typed.InkIn(cell) * 1.1) << "given in cell " << cell;
        else
            EXPECT_EQ(solved.InkIn(cell), typed.InkIn(cell)) << "cell " << cell;
    }
}

TEST_F(GridPrinting, PdfThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    const QString path = Dir.filePath("no-such-folder/grid.pdf");
    PrintToPdf(path);
    const QStringList shown = Modals->TextsOf(QMessageBox::Critical);
    ASSERT_EQ(shown.size(), 1) << Modals->Log.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith("Cannot write file " + path + ":\n")) << shown[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(GridPrinting, GivensAreBoldOnlyWhileTheGridIsTheOneRunOrSolveCompletelyLeft) {
    struct SolveRow {
        const char* Name;
        std::function<void(TMain&)> Steps;
        bool GivensBold;
    };
    const SolveRow rows[] = {
        {"run", [](TMain& w) { w.RunClick(); }, true},
        {"solve completely", [](TMain& w) { w.SolveCompletelyClick(); }, true},
        {"run, then a cell changed",
         [](TMain& w) {
             w.RunClick();
             w.Grid()->Cell(0)->setText(w.Grid()->Cell(0)->text() == "1" ? "2" : "1");
         },
         false},
        {"run, then new and the solution typed",
         [](TMain& w) {
             w.RunClick();
             const std::string solution = ShownCells(w);
             w.ClearClick();
             EnterPuzzle(w, solution);
         },
         false},
        {"run, then pasted the same",
         [](TMain& w) {
             w.RunClick();
             w.CopyGridClick();
             w.PasteGridClick();
         },
         false},
        {"never solved", [](TMain&) {}, false},
    };
    for (const SolveRow& row : rows) {
        SetUp();
        EnterPuzzle(*Main, ThreeSweeps);
        row.Steps(*Main);
        Main->Engine.ReadCells();
        const PrintedGrid page = PrintedGridOf(DigitsOf(Main->Engine.EnteredGrid), Main->LastSolve,
                                               QDate::currentDate());
        for (int cell = 0; cell < CellCount; ++cell)
            EXPECT_EQ(page.Bold[cell], row.GivensBold && ThreeSweeps[cell] != '.')
                << row.Name << ", cell " << cell;
    }

    // A run that ends with zeros solved nothing.
    EnterPuzzle(*Main, Contradictory);
    Main->RunClick();
    EXPECT_FALSE(Main->LastSolve);
}
