// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the About window and saves what the screen shows of it as a PNG file.
// Usage: about_screenshot OUTPUT.png (run under an X server, e.g. xvfb-run).
#include "UAbout.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    TAbout about;
    int result = 1;
    QTimer::singleShot(100, &about, [&about] { about.activateWindow(); });
    QTimer::singleShot(500, &about, [&] {
        const QPixmap shot = about.screen()->grabWindow(about.winId());
        if (shot.save(output, "PNG"))
            result = 0;
        else
            std::fprintf(stderr, "Cannot write %s\n", argv[1]);
        about.accept();
    });
    about.exec();
    return result;
}
