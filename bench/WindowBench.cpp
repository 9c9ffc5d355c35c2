// SPDX-License-Identifier: GPL-3.0-or-later
// window_bench [PUZZLE-FILE] [REPEATS]: the time from the Run command to
// "Done!" on screen, in the real main window (offscreen) and in the engine
// alone on a screen in memory, for every puzzle of the file (default
// ../shared/data/top95.txt beside the source tree). Prints the median and the
// worst over the puzzles of each puzzle's median, and the slowest single run.

#include "MainForm.h"
#include "MemoryScreen.h"
#include "PuzzleCollection.h"
#include "SolverEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Notes the moment the status label paints "Done!".
class DonePaintClock : public QObject {
public:
    DonePaintClock(QLabel* label, QElapsedTimer& clock) : Label(label), Clock(clock) {
        label->installEventFilter(this);
    }
    qint64 DoneAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Label && event->type() == QEvent::Paint && DoneAt < 0 &&
            Label->text() == QLatin1String("Done!"))
            DoneAt = Clock.nsecsElapsed();
        return false;
    }

private:
    QLabel* Label;
    QElapsedTimer& Clock;
};

struct Timings {
    std::vector<double> Medians; // per puzzle, milliseconds
    double Worst = 0;            // slowest single run
    std::size_t WorstPuzzle = 0;
};

void Add(Timings& timings, std::size_t puzzle, const std::vector<double>& runs) {
    timings.Medians.push_back(Median(runs));
    const double worst = *std::max_element(runs.begin(), runs.end());
    if (worst > timings.Worst) {
        timings.Worst = worst;
        timings.WorstPuzzle = puzzle;
    }
}

void Print(const char* what, const Timings& timings) {
    std::printf("%-28s median %8.3f ms   worst puzzle median %8.3f ms   slowest run %8.3f ms "
                "(puzzle %zu)\n",
                what, Median(timings.Medians),
                *std::max_element(timings.Medians.begin(), timings.Medians.end()), timings.Worst,
                timings.WorstPuzzle + 1);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's remarks on every message box would bury the
    // figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    const std::string file = argc > 1 ? argv[1] : GRIDMERE_DATA_DIR "/top95.txt";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<Digits> puzzles;
    try {
        puzzles = ReadPuzzleFile(file);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "window_bench: %s\n", error.what());
        return 2;
    }
    if (puzzles.empty()) {
        std::fprintf(stderr, "window_bench: no puzzles in %s\n", file.c_str());
        return 2;
    }

    // The engine alone.
    Timings engine;
    std::vector<std::string> expected;
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        std::vector<double> runs;
        MemoryScreen screen;
        for (int r = 0; r < repeats; ++r) {
            SolverEngine solver(screen);
            screen.ShowDigits(puzzles[p]);
            QElapsedTimer clock;
            clock.start();
            solver.RunClick();
            runs.push_back(clock.nsecsElapsed() / 1e6);
        }
        expected.emplace_back(screen.Cells.begin(), screen.Cells.end());
        Add(engine, p, runs);
    }

    // The window: the Run command as the toolbar button gives it, timed up
    // to the status label's "Done!" paint. The zeros report that follows many
    // of these puzzles is closed at once.
    TMain window;
    window.show();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    closer.start(1);
    Timings shown;
    int mismatches = 0;
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        std::vector<double> runs;
        for (int r = 0; r < repeats; ++r) {
            for (int cell = 0; cell < CellCount; ++cell)
                window.Grid()->Cell(cell)->setText(
                    QString(QLatin1Char(DigitChar(puzzles[p][cell]))));
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            DonePaintClock done(window.Label(), clock);
            clock.start();
            window.Commands().ToolButton5->click();
            runs.push_back(done.DoneAt / 1e6);
        }
        std::string cells;
        for (const DigitCell* cell : window.Grid()->Cells())
            cells += cell->text().toStdString();
        if (cells != expected[p]) {
            std::fprintf(stderr, "puzzle %zu: the window shows %s, the engine %s\n", p + 1,
                         cells.c_str(), expected[p].c_str());
            ++mismatches;
        }
        Add(shown, p, runs);
    }

    std::printf("%zu puzzles from %s, %d runs each\n", puzzles.size(), file.c_str(), repeats);
    Print("engine alone (in memory):", engine);
    const std::string where =
        "main window (" + QGuiApplication::platformName().toStdString() + "):";
    Print(where.c_str(), shown);
    return mismatches == 0 ? 0 : 1;
}
