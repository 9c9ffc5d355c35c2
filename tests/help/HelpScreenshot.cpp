// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a picture of the help window, at its title page or at the page given.

#include "HelpRouter.h"
#include "HelpViewer.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        qWarning("usage: help_screenshot OUTPUT.png [PAGE]");
        return 2;
    }
    THelpRouter router;
    router.SetHelpfile(QStringLiteral(GRIDMERE_HELP_FILE));
    router.SetHelpType(THelpType::htHTMLhelp);
    router.HelpContent();
    if (argc == 3) {
        router.Viewer()->ShowPage(QString::fromLocal8Bit(argv[2]));
    }
    if (qEnvironmentVariableIsSet("HELP_SCREENSHOT_INDEX")) {
        router.Viewer()->findChild<QTabWidget*>()->setCurrentIndex(1);
    }
    int status = 1;
    QTimer::singleShot(500, &app, [&] {
        status = router.Viewer()->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
