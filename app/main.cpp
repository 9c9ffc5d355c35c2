// SPDX-License-Identifier: GPL-3.0-or-later
// Gridmere: the desktop Sudoku solver.

#include "ErrorBox.h"
#include "MainForm.h"
#include "SafeWrite.h"
#include "SessionFile.h"
#include "Translations.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Whether the window has somewhere to go: a display, or a platform the user
// chose.
bool HasDisplay(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the toolkit starts, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("gridmere %s\n", GridmereVersion);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A save that meets the file-size limit is then reported, not fatal; so is
    // a warning the toolkit writes to a standard error kept in a file.
    IgnoreFileSizeSignal();
    // Without a display the toolkit would abort before the command line is
    // read. On the offscreen platform --help and a mistaken command line are
    // answered all the same, and the missing display is told plainly.
    const bool noDisplay = !HasDisplay(argc, argv);
    if (noDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // From LANGUAGE, LC_ALL, LC_MESSAGES or LANG, as the desktop sets them.
    InstallTranslations(app);
    // The name the desktop, screen readers and the terminal's messages know
    // the program by. It is the application's name rather than its display
    // name, which Qt would append to the main window's own caption.
    QApplication::setApplicationName(QLatin1String(GridmereCaption));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.gridmere.Gridmere"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("io.github.gridmere.Gridmere"),
                         QIcon(QStringLiteral(":/app/io.github.gridmere.Gridmere.png"))));

    // gridmere [FILE]: the desktop entry passes the file the user opened.
    QCommandLineParser parser;
    parser.setApplicationDescription(QApplication::translate("main", "Solves Sudoku puzzles."));
    parser.addHelpOption();
    // Answered at the top, before the toolkit starts; listed here for --help.
    parser.addOption(
        QCommandLineOption(QStringLiteral("version"),
                           QApplication::translate("main", "Displays version information.")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QApplication::translate("main", "A puzzle file to load."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("gridmere %s\n", GridmereVersion);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const QStringList files = parser.positionalArguments();
    // The window shows one puzzle file; a second name is a mistake, not a
    // file to drop silently.
    if (files.size() > 1) {
        std::fprintf(
            stderr, "%s\n",
            qPrintable(QApplication::translate("main", "%1: opens one file, but %2 were given.")
                           .arg(QApplication::applicationName())
                           .arg(files.size())));
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    if (noDisplay) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QApplication::translate(
                                    "main", "%1: there is no display to show the window on "
                                            "(DISPLAY and WAYLAND_DISPLAY are not set).")
                                    .arg(QApplication::applicationName())));
        return 1;
    }
    // The file's name as given, in bytes: a name that is not UTF-8 does not
    // survive the parser's text unchanged.
    QByteArray file;
    if (!files.isEmpty()) {
        file = QFile::encodeName(files.first());
        for (int i = 1; i < argc; ++i)
            if (QFile::decodeName(argv[i]) == files.first()) {
                file = argv[i];
                break;
            }
    }

    try {
        // The set-up and About windows are made when their commands first
        // need them, so the main window shows sooner.
        TMain main;
        main.LoadPreferences();
        // The grid of the last run comes back, unless a file is to be opened.
        if (file.isEmpty())
            main.RestoreSessionFrom(SessionFilePath());
        main.show();
        // Once the window is up, so that an error box stands over it.
        if (!file.isEmpty())
            QTimer::singleShot(0, &main, [&main, &file] { main.OpenPuzzleFile(file); });
        const int status = app.exec();
        // However the program ends (Exit, the close box, the session's end),
        // the grid and its history are kept for the next start.
        main.SaveSessionTo(SessionFilePath());
        return status;
    } catch (const std::exception& error) {
        ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(nullptr, TMain::tr("Unknown error"));
    }
    return 1;
}
