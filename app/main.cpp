// Gridmere: the desktop Sudoku solver.

#include "ErrorBox.h"
#include "MainForm.h"
#include "SafeWrite.h"
#include "Version.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char* argv[]) {
    // Answered before the toolkit starts, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("gridmere %s\n", GridmereVersion);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A save that meets the file-size limit is then reported, not fatal; so is
    // a warning the toolkit writes to a standard error kept in a file.
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // The name the desktop shows for the running program. It is the
    // application's name rather than its display name, which Qt would append
    // to the main window's own caption.
    QApplication::setApplicationName(QLatin1String(ApplicationTitle));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.gridmere.Gridmere"));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("io.github.gridmere.Gridmere"),
                         QIcon(QStringLiteral(":/app/io.github.gridmere.Gridmere.png"))));
    try {
        // The set-up and About windows are made when their commands first
        // need them, so the main window shows sooner.
        TMain main;
        main.show();
        return app.exec();
    } catch (const std::exception& error) {
        ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(nullptr, QString());
    }
    return 1;
}
