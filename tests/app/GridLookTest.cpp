// SPDX-License-Identifier: GPL-3.0-or-later
// How the cells look (givens, empty cells, conflicts, the focused cell's
// peers), the zoom of the whole window and File > Open Recent.
#include "CellLook.h"
#include "DigitsText.h"
#include "MainForm.h"
#include "ProgramSettings.h"
#include "RecentFiles.h"
#include "StatusColours.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return dark;
}

QPalette LightPalette() {
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    return light;
}

// Every look a cell can take, with and without its digit, reads at 4.5:1.
TEST(CellLookTest, EveryLookReadsInLightAndDarkPalettes) {
    for (const auto& [name, palette] :
         {std::pair{"light", LightPalette()}, std::pair{"dark", DarkPalette()}}) {
        for (int mask = 0; mask < 4 * 3; ++mask) {
            CellLook look;
            look.Given = mask & 1;
            look.Conflict = mask & 2;
            look.Shading = static_cast<CellLook::Shade>(mask / 4);
            for (int digit : {0, 5}) {
                const CellColours colours = CellColoursOf(palette, digit, look);
                EXPECT_GE(ContrastRatio(colours.Text, colours.Background), 4.5)
                    << name << " look " << mask << " digit " << digit;
                EXPECT_GE(ContrastRatio(colours.Mark, colours.Background), 4.5) << name;
            }
        }
        const CellColours plain = CellColoursOf(palette, 5, {});
        const CellColours empty = CellColoursOf(palette, 0, {});
        const CellColours given = CellColoursOf(palette, 5, {true, false, CellLook::Shade::None});
        EXPECT_LT(ContrastRatio(empty.Text, empty.Background),
                  ContrastRatio(plain.Text, plain.Background))
            << name << ": an empty cell's 0 is lighter than a digit";
        EXPECT_TRUE(given.Bold && given.Text != plain.Text) << name;
        EXPECT_NE(CellColoursOf(palette, 5, {false, false, CellLook::Shade::Peer}).Background,
                  plain.Background)
            << name;
    }
}

TEST(CellLookTest, ConflictsAndShadesFollowTheDigits) {
    std::string line(81, '0');
    line[0] = '5';
    line[CellIndex(0, 8)] = '5'; // same row
    line[CellIndex(4, 4)] = '5'; // no peer of either
    line[CellIndex(2, 2)] = '7';
    const Digits digits = LineDigits(line);
    const auto looks = CellLooksOf(digits, {}, CellIndex(4, 4), true);
    EXPECT_TRUE(looks[0].Conflict);
    EXPECT_TRUE(looks[CellIndex(0, 8)].Conflict);
    EXPECT_FALSE(looks[CellIndex(4, 4)].Conflict);
    EXPECT_FALSE(looks[CellIndex(2, 2)].Conflict);
    EXPECT_EQ(looks[0].Shading, CellLook::Shade::SameDigit);
    EXPECT_EQ(looks[CellIndex(4, 0)].Shading, CellLook::Shade::Peer);
    EXPECT_EQ(looks[CellIndex(3, 5)].Shading, CellLook::Shade::Peer); // same block
    EXPECT_EQ(looks[CellIndex(2, 2)].Shading, CellLook::Shade::None);
    EXPECT_EQ(looks[CellIndex(4, 4)].Shading, CellLook::Shade::None);
    const auto off = CellLooksOf(digits, {}, CellIndex(4, 4), false);
    EXPECT_EQ(off[0].Shading, CellLook::Shade::None);
}

using GridLookTest = ShownWindowTest;

// Typing a repeated digit marks both cells at once; mending it clears them.
// The cells' texts stay the digits.
TEST_F(GridLookTest, ConflictShowsWhileTypingUntilMended) {
    DigitCell* first = Main->Grid()->Cell(0);
    DigitCell* second = Main->Grid()->Cell(CellIndex(1, 1));
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, '4');
    second->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(second, '4');
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->Look().Conflict);
    EXPECT_TRUE(second->Look().Conflict);
    EXPECT_EQ(second->text(), "4");
    EXPECT_EQ(second->accessibleDescription(), "repeats a digit of its row, column or block");
    EXPECT_EQ(first->Look().Shading, CellLook::Shade::SameDigit);
    QTest::keyClick(second, '6');
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->Look().Conflict);
    EXPECT_FALSE(second->Look().Conflict);

    Main->Commands().HighlightPeers1->trigger();
    EXPECT_EQ(Main->Grid()->Cell(1)->Look().Shading, CellLook::Shade::None);
    EXPECT_EQ(
        QSettings(SettingsFilePath(), QSettings::IniFormat).value("View/HighlightPeers").toBool(),
        false);
    Main->Commands().HighlightPeers1->trigger();
    EXPECT_EQ(Main->Grid()->Cell(1)->Look().Shading, CellLook::Shade::Peer);
}

struct Places {
    QSize Client;
    QRect Cell, LastCell, Bevel, Bar, Button;
    int FontPixels;
};

Places PlacesOf(const TMain& window) {
    return {window.centralWidget()->size(),
            window.Grid()->Cell(0)->geometry(),
            window.Grid()->Cell(80)->geometry(),
            window.Grid()->Bevel(8)->geometry(),
            window.Progress()->geometry(),
            window.Commands().ToolButton6->geometry(),
            window.Grid()->Cell(0)->font().pixelSize()};
}

TEST_F(GridLookTest, ZoomScalesEveryPartAndActualSizeGivesBackEveryPlace) {
    const Places actual = PlacesOf(*Main);
    Main->Commands().ZoomIn1->trigger();
    EXPECT_EQ(Main->ZoomPercent(), 125);
    Main->Commands().ZoomIn1->trigger();
    Main->Commands().ZoomIn1->trigger();
    Main->Commands().ZoomIn1->trigger();
    ASSERT_EQ(Main->ZoomPercent(), 200);
    const Places doubled = PlacesOf(*Main);
    EXPECT_EQ(doubled.Client, actual.Client * 2);
    EXPECT_EQ(doubled.Cell, QRect(actual.Cell.topLeft() * 2, actual.Cell.size() * 2));
    EXPECT_EQ(doubled.LastCell, QRect(actual.LastCell.topLeft() * 2, actual.LastCell.size() * 2));
    EXPECT_EQ(doubled.Bar, QRect(actual.Bar.topLeft() * 2, actual.Bar.size() * 2));
    EXPECT_EQ(doubled.Button.size(), actual.Button.size() * 2);
    EXPECT_EQ(doubled.FontPixels, actual.FontPixels * 2);
    EXPECT_EQ(Main->Commands().ToolButton6->iconSize(), QSize(32, 32));
    EXPECT_EQ(Main->Label()->font().pixelSize(), 48);
    EXPECT_EQ(QSettings(SettingsFilePath(), QSettings::IniFormat).value("View/Zoom").toInt(), 200);

    for (int step = 0; step < 5; ++step)
        Main->Commands().ZoomIn1->trigger();
    EXPECT_EQ(Main->ZoomPercent(), 300);
    EXPECT_FALSE(Main->Commands().ZoomIn1->isEnabled());

    // The zoom is remembered for the next window.
    OpenWindow();
    Main->LoadPreferences();
    EXPECT_EQ(Main->ZoomPercent(), 300);
    Main->Commands().ActualSize1->trigger();
    const Places back = PlacesOf(*Main);
    EXPECT_EQ(back.Client, actual.Client);
    EXPECT_EQ(back.Cell, actual.Cell);
    EXPECT_EQ(back.LastCell, actual.LastCell);
    EXPECT_EQ(back.Bevel, actual.Bevel);
    EXPECT_EQ(back.Bar, actual.Bar);
    EXPECT_EQ(back.Button, actual.Button);
    EXPECT_EQ(back.FontPixels, actual.FontPixels);
    EXPECT_EQ(Main->Label()->font().pixelSize(), 24);
    EXPECT_FALSE(Main->Commands().ZoomOut1->isEnabled());
}

TEST_F(GridLookTest, OpenRecentListsOpenedFilesAndDropsAMissingOne) {
    QTemporaryDir folder;
    Main->Recent().Clear();
    QStringList files;
    for (int index = 0; index < RecentFiles::Capacity + 1; ++index) {
        files << folder.filePath(QStringLiteral("p%1.txt").arg(index));
        QFile out(files.last());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("1 0 0 0 0 0 0 0 0 \r\n").repeated(9));
        out.close();
        Main->OpenPuzzleFile(QFile::encodeName(files.last()));
    }
    ASSERT_EQ(Main->Recent().Files().size(), RecentFiles::Capacity);
    EXPECT_EQ(Main->Recent().Files().first(), files.last());
    EXPECT_FALSE(Main->Recent().Files().contains(files.first())) << "the oldest goes";

    Main->Commands().New1->trigger();
    Main->OpenRecentFile(files[3]);
    EXPECT_EQ(ShownCells(*Main).substr(0, 2), "10");
    EXPECT_EQ(Main->Recent().Files().first(), files[3]);

    QFile::remove(files[4]);
    Main->OpenRecentFile(files[4]);
    ASSERT_EQ(Log.size(), 1);
    EXPECT_TRUE(Log.first().contains("no longer exists")) << Log.first().toStdString();
    EXPECT_FALSE(Main->Recent().Files().contains(files[4]));

    // Kept for the next window, until cleared.
    OpenWindow();
    Main->LoadPreferences();
    EXPECT_EQ(Main->Recent().Files().size(), RecentFiles::Capacity - 1);
    auto* menu = Main->Commands().File1->findChild<QMenu*>("OpenRecent1");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), RecentFiles::Capacity - 1 + 2) << "the files, a line, Clear List";
    EXPECT_TRUE(items.first()->text().startsWith("&1 "));
    items.last()->trigger();
    EXPECT_TRUE(Main->Recent().Files().isEmpty());
}

} // namespace
