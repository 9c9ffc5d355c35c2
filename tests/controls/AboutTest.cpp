// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAbout.h"

#include "ColorButton.h"
#include "Version.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(About, ShowsItsTextsInTheirPlaces) {
    TAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(160, 280));
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(about.HTMLStrip->text(), QStringLiteral("Gridmere Version %1").arg(GridmereVersion));
    EXPECT_TRUE(about.Comments->text().startsWith(QStringLiteral("Comments and bug reports to ")));
    EXPECT_TRUE(about.Comments->wordWrap());
    EXPECT_EQ(about.Comments->geometry(), QRect(4, 193, 150, 26));
    EXPECT_LE(about.Comments->heightForWidth(150), 26) << "the address is not cut off";
    EXPECT_EQ(about.Label1->text(), QStringLiteral("Built with Qt (Qt Network)"));
    EXPECT_FALSE(about.NoticeLine1->text().isEmpty());
    EXPECT_FALSE(about.NoticeLine2->text().isEmpty());
    for (const QLabel* label :
         {about.HTMLStrip, about.NoticeLine1, about.NoticeLine2, about.Label1})
        EXPECT_LE(label->geometry().right(), 159) << label->text().toStdString();

    EXPECT_EQ(about.ProgramIcon->geometry(), QRect(13, 8, 134, 133));
    EXPECT_EQ(about.ProgramIcon->pixmap().size(), QSize(134, 133)) << "emblem resource loaded";

    EXPECT_EQ(about.ColorButton1->text(), QStringLiteral("OK"));
    EXPECT_EQ(about.ColorButton1->geometry(), QRect(43, 248, 75, 25));
    EXPECT_EQ(about.ColorButton1->GetColor(), clWhite);

    const QImage picture = about.grab().toImage();
    EXPECT_EQ(picture.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "white background";
    EXPECT_EQ(picture.pixel(about.ColorButton1->x() + 20, about.ColorButton1->y() + 3) & 0xFFFFFF,
              0xFFFFFFu)
        << "white button face";
}

namespace {

// Runs the window modally, pressing keys on whatever has the focus once it is
// active; returns the modal result, or -1 if it was still open afterwards.
int ExecWithKeys(TAbout& about, std::vector<Qt::Key> keys) {
    bool stillOpen = false;
    QTimer::singleShot(0, &about, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
        EXPECT_TRUE(about.ColorButton1->hasFocus());
        for (const Qt::Key key : keys) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &about;
            QTest::keyClick(target, key);
        }
        if (about.isVisible()) {
            stillOpen = true;
            about.done(-2);
        }
    });
    const int result = about.exec();
    return stillOpen ? -1 : result;
}

} // namespace

TEST(About, EnterOrSpaceClosesWithOkTwiceInARow) {
    TAbout about;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        EXPECT_EQ(ExecWithKeys(about, {key}), QDialog::Accepted) << key;
        EXPECT_EQ(about.ColorButton1->geometry(), QRect(43, 248, 75, 25));
    }
}

TEST(About, EscapeLeavesItOpen) {
    TAbout about;
    EXPECT_EQ(ExecWithKeys(about, {Qt::Key_Escape}), -1);
}

TEST(About, CloseBoxEndsWithCancel) {
    TAbout about;
    QTimer::singleShot(0, &about, [&about] { about.close(); });
    EXPECT_EQ(about.exec(), QDialog::Rejected);
}

TEST(About, StaysBlackOnWhiteUnderADarkTheme) {
    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Window, Qt::black);
    QApplication::setPalette(dark);
    {
        TAbout about;
        EXPECT_EQ(about.palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(about.HTMLStrip->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_EQ(about.ColorButton1->palette().color(QPalette::ButtonText), QColor(Qt::black));
    }
    QApplication::setPalette(saved);
}
