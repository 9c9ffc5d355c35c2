// Shows the About window and saves what the screen shows of it as a PNG file.
// Usage: about_screenshot OUTPUT.png (run under an X server, e.g. xvfb-run).
#include "UAbout.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString Output = QString::fromLocal8Bit(argv[1]);
    TAbout About;
    int Result = 1;
    QTimer::singleShot(100, &About, [&About] { About.activateWindow(); });
    QTimer::singleShot(500, &About, [&] {
        const QPixmap Shot = About.screen()->grabWindow(About.winId());
        if (Shot.save(Output, "PNG"))
            Result = 0;
        else
            std::fprintf(stderr, "Cannot write %s\n", argv[1]);
        About.accept();
    });
    About.exec();
    return Result;
}
