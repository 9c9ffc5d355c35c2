// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in German: the program's translation and Qt's own, loaded
// as the program loads them for a German desktop.
#include "Translations.h"
#include "Version.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

class GermanWindowTest : public ShownWindowTest {
protected:
    static void SetUpTestSuite() {
        InstallTranslations(*QCoreApplication::instance(),
                            QLocale(QLocale::German, QLocale::Germany));
    }
};

TEST_F(GermanWindowTest, MenusHintsAndCellsSpeakGermanAndKeepTheirKeys) {
    struct Item {
        QAction* Action;
        QString Text;
        QKeySequence Key;
    };
    const Item items[] = {
        {Main->Commands().File1->menuAction(), "&Datei", {}},
        {Main->Commands().New1, "&Neu", Qt::Key_F1},
        {Main->Commands().LoadPuzzle1, "Rätsel &laden", Qt::Key_F2},
        {Main->Commands().Run1->menuAction(), "&Lösen", {}},
        {Main->Commands().Run2, "&Start", Qt::Key_F5},
        {Main->Commands().SetupeMail1, "E-Mail &einrichten", Qt::Key_F6},
        {Main->Commands().About1, "&Über", Qt::Key_F10},
    };
    for (const Item& item : items) {
        EXPECT_EQ(item.Action->text(), item.Text);
        EXPECT_EQ(item.Action->shortcut(), item.Key) << item.Text.toStdString();
    }
    EXPECT_EQ(Main->Commands().ToolButton5->toolTip(), "Den Löser starten");
    EXPECT_EQ(Main->Grid()->Cell(10)->accessibleName(), "Zeile 2, Spalte 2");
    EXPECT_EQ(Main->Grid()->Cell(10)->accessibleDescription(), "leer");
    // The caption is the program's name and version in every language.
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Gridmere V %1").arg(GridmereVersion));
}

// The German titles are longer than the English ones; every one of them must
// still show in the menu bar, none moved into its overflow button.
TEST_F(GermanWindowTest, EveryMenuTitleShowsWhole) {
    QMenuBar* bar = Main->menuBar();
    for (QAction* title : bar->actions()) {
        const QRect place = bar->actionGeometry(title);
        EXPECT_FALSE(place.isEmpty()) << title->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(place)) << title->text().toStdString() << " ends at "
                                                 << place.right() << " of " << bar->width();
    }
}

TEST_F(GermanWindowTest, ReportsAndStatusSpeakGerman) {
    std::string duplicates(81, '.');
    duplicates[0] = '5';
    duplicates[4] = '5';
    EnterPuzzle(*Main, duplicates);
    Main->Commands().Run2->trigger();
    EXPECT_EQ(Modals->Log, QStringList({"box: Es gibt doppelte Ziffern:\nZiffer 5 in Zeile 1;\n"
                                        "Bitte vor dem Fortfahren korrigieren."}));

    EnterPuzzle(*Main, ThreeSweeps);
    Main->Commands().Run2->trigger();
    EXPECT_EQ(Main->Label()->text(), "Fertig!");
    EXPECT_TRUE(Main->Label()->isVisible());
}

TEST_F(GermanWindowTest, DialogsAndQtsOwnTextsSpeakGerman) {
    QStringList filters;
    Modals->Next<QFileDialog>([&filters](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        dialog->reject();
    });
    Main->Commands().LoadPuzzle1->trigger();
    EXPECT_EQ(filters,
              QStringList({"Alle Rätseldateien (*.txt *.sdk *.ss *.sdm)", "Text (*.txt)",
                           "SadMan Sudoku (*.sdk)", "Simple Sudoku (*.ss)",
                           "Sammlungen, ein Rätsel je Zeile (*.sdm)", "Alle Dateien (*)"}));

    // Qt's standard buttons come from Qt's own German translation.
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Abbrechen");
}

} // namespace
