#include "UAbout.h"

#include "ColorButton.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(About, ShowsItsTextsInTheirPlaces) {
    TAbout About;
    EXPECT_EQ(About.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(About.size(), QSize(160, 280));
    EXPECT_EQ(About.minimumSize(), About.maximumSize()) << "fixed size";
    const Qt::WindowFlags Flags = About.windowFlags();
    EXPECT_TRUE(Flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(Flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(About.HTMLStrip->text(), QStringLiteral("Gridmere Version 1.3"));
    EXPECT_TRUE(About.Comments->text().startsWith(QStringLiteral("Comments and bug reports to ")));
    EXPECT_TRUE(About.Comments->wordWrap());
    EXPECT_EQ(About.Comments->geometry(), QRect(4, 193, 150, 26));
    EXPECT_LE(About.Comments->heightForWidth(150), 26) << "the address is not cut off";
    EXPECT_EQ(About.Label1->text(), QStringLiteral("Built with Qt (Qt Network)"));
    EXPECT_FALSE(About.NoticeLine1->text().isEmpty());
    EXPECT_FALSE(About.NoticeLine2->text().isEmpty());
    for (const QLabel* Label :
         {About.HTMLStrip, About.NoticeLine1, About.NoticeLine2, About.Label1})
        EXPECT_LE(Label->geometry().right(), 159) << Label->text().toStdString();

    EXPECT_EQ(About.ProgramIcon->geometry(), QRect(13, 8, 134, 133));
    EXPECT_EQ(About.ProgramIcon->pixmap().size(), QSize(134, 133)) << "emblem resource loaded";

    EXPECT_EQ(About.ColorButton1->text(), QStringLiteral("OK"));
    EXPECT_EQ(About.ColorButton1->geometry(), QRect(43, 248, 75, 25));
    EXPECT_EQ(About.ColorButton1->GetColor(), clWhite);

    const QImage Picture = About.grab().toImage();
    EXPECT_EQ(Picture.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "white background";
    EXPECT_EQ(Picture.pixel(About.ColorButton1->x() + 20, About.ColorButton1->y() + 3) & 0xFFFFFF,
              0xFFFFFFu)
        << "white button face";
}

namespace {

// Runs the window modally, pressing Keys on whatever has the focus once it is
// active; returns the modal result, or -1 if it was still open afterwards.
int ExecWithKeys(TAbout& About, std::vector<Qt::Key> Keys) {
    bool StillOpen = false;
    QTimer::singleShot(0, &About, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&About));
        EXPECT_TRUE(About.ColorButton1->hasFocus());
        for (const Qt::Key Key : Keys) {
            QWidget* Target = QApplication::focusWidget() ? QApplication::focusWidget() : &About;
            QTest::keyClick(Target, Key);
        }
        if (About.isVisible()) {
            StillOpen = true;
            About.done(-2);
        }
    });
    const int Result = About.exec();
    return StillOpen ? -1 : Result;
}

} // namespace

TEST(About, EnterOrSpaceClosesWithOkTwiceInARow) {
    TAbout About;
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        EXPECT_EQ(ExecWithKeys(About, {Key}), QDialog::Accepted) << Key;
        EXPECT_EQ(About.ColorButton1->geometry(), QRect(43, 248, 75, 25));
    }
}

TEST(About, EscapeLeavesItOpen) {
    TAbout About;
    EXPECT_EQ(ExecWithKeys(About, {Qt::Key_Escape}), -1);
}

TEST(About, CloseBoxEndsWithCancel) {
    TAbout About;
    QTimer::singleShot(0, &About, [&About] { About.close(); });
    EXPECT_EQ(About.exec(), QDialog::Rejected);
}

TEST(About, StaysBlackOnWhiteUnderADarkTheme) {
    const QPalette Saved = QApplication::palette();
    QPalette Dark = Saved;
    for (const QPalette::ColorRole Role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        Dark.setColor(Role, Qt::white);
    Dark.setColor(QPalette::Window, Qt::black);
    QApplication::setPalette(Dark);
    {
        TAbout About;
        EXPECT_EQ(About.palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(About.HTMLStrip->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(About.ColorButton1->palette().color(QPalette::ButtonText), QColor(Qt::black));
    }
    QApplication::setPalette(Saved);
}
