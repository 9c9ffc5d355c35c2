// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCommands.h"
#include "FileDialogs.h"
#include "MailExport.h"
#include "MailText.h"
#include "ModalAnswerer.h"
#include "PuzzleFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Types path into the next file dialog and accepts it, as a user would.
// selectFile() does not change the name field while that has the focus.
void Choose(ModalAnswerer& modals, const QString& path) {
    modals.Next<QFileDialog>([path](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
}

// Cancels the next file dialog, keeping the names it offered.
void Cancel(ModalAnswerer& modals, QStringList* offered = nullptr) {
    modals.Next<QFileDialog>([offered](QFileDialog* dialog) {
        if (offered)
            *offered = dialog->selectedFiles();
        dialog->reject();
    });
}

Digits AllZeros() {
    return Digits{};
}

class FileCommands : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QWidget Window;
    FileDialogs Dialogs{&Window};
    ModalAnswerer Modals;
};

} // namespace

TEST_F(FileCommands, EachCommandRunsAFreshDialogThatIsGoneAfterwards) {
    // Text first, then (for opening) other programs' puzzle files, then all
    // files; the save dialog replaces a file without asking. A dialog kept alive afterwards would
    // watch its folder for ever.
    struct Seen {
        QStringList Filters;
        QString Selected;
        QFileDialog::AcceptMode Mode;
        bool AsksBeforeReplacing;
    };
    QList<Seen> seen;
    QList<QPointer<QFileDialog>> dialogs;
    for (int i = 0; i < 2; ++i)
        Modals.Next<QFileDialog>([&](QFileDialog* dialog) {
            seen << Seen{dialog->nameFilters(), dialog->selectedNameFilter(), dialog->acceptMode(),
                         !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
            dialogs << dialog;
            dialog->reject();
        });
    Dialogs.RunOpenDialog1();
    Dialogs.RunSaveDialog1();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].Filters,
              (QStringList{"All puzzle files (*.txt *.sdk *.ss *.sdm)", "Text (*.txt)",
                           "SadMan Sudoku (*.sdk)", "Simple Sudoku (*.ss)",
                           "Collections, one puzzle a line (*.sdm)", "All Files (*)"}));
    EXPECT_EQ(seen[1].Filters, (QStringList{"Text (*.txt)", "All Files (*)"}));
    EXPECT_EQ(seen[0].Selected, "All puzzle files (*.txt *.sdk *.ss *.sdm)");
    EXPECT_EQ(seen[1].Selected, "Text (*.txt)");
    EXPECT_EQ(seen[0].Mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen[1].Mode, QFileDialog::AcceptSave);
    EXPECT_FALSE(seen[1].AsksBeforeReplacing);
    for (const QPointer<QFileDialog>& dialog : dialogs)
        EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(Window.findChildren<QFileDialog*>().isEmpty());
}

TEST_F(FileCommands, NameWithoutSuffixGetsTxtAndIsOfferedAgainNextTime) {
    Choose(Modals, Dir.filePath("grid"));
    EXPECT_EQ(Dialogs.RunSaveDialog1(), Dir.filePath("grid.txt"));

    QStringList offered;
    Cancel(Modals, &offered);
    EXPECT_EQ(Dialogs.RunSaveDialog1(), std::nullopt);
    EXPECT_EQ(offered, QStringList{Dir.filePath("grid.txt")});
}

TEST_F(FileCommands, OpenDialogAddsTxtOnlyToANameThatNamesNoFile) {
    Choose(Modals, Dir.filePath("puzzle"));
    EXPECT_EQ(Dialogs.RunOpenDialog1(), Dir.filePath("puzzle.txt"));

    // A file without a suffix opens by its own name.
    Digits five{};
    five[0] = 5;
    Write(Dir.filePath("noext"), FormatPuzzleText(five));
    Choose(Modals, Dir.filePath("noext"));
    EXPECT_EQ(Dialogs.RunOpenDialog1(), Dir.filePath("noext"));
    Choose(Modals, Dir.filePath("noext"));
    const std::optional<PuzzleSource> loaded = LoadPuzzle(&Window, Dialogs);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Puzzles, std::vector<Digits>{five});
    EXPECT_EQ(loaded->FileName, "noext");
    EXPECT_TRUE(Modals.Log.isEmpty());
}

TEST_F(FileCommands, LoadRefusesAFifoWithoutBlocking) {
    // Opening a FIFO for reading would wait for a writer for ever.
    const QString fifo = Dir.filePath("pipe.txt");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Choose(Modals, fifo);
    EXPECT_EQ(LoadPuzzle(&Window, Dialogs), std::nullopt);
    EXPECT_EQ(Modals.TextsOf(QMessageBox::Critical),
              QStringList{"Cannot read file " + fifo + ":\nnot a regular file."});
}

TEST_F(FileCommands, LoadOfAMissingFileShowsAnErrorAndKeepsTheCells) {
    const QString missing = Dir.filePath("missing.txt");
    Choose(Modals, missing);
    EXPECT_EQ(LoadPuzzle(&Window, Dialogs), std::nullopt);
    EXPECT_EQ(Modals.TextsOf(QMessageBox::Critical),
              QStringList{"Cannot read file " + missing + ":\nNo such file or directory."});
}

TEST_F(FileCommands, CancelledLoadAndSavesDoNothing) {
    Cancel(Modals);
    EXPECT_EQ(LoadPuzzle(&Window, Dialogs), std::nullopt);
    Cancel(Modals);
    EXPECT_EQ(SavePuzzle(&Window, Dialogs, AllZeros()).Kind, SaveKind::Cancelled);
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/templates-");
    const QStringList before = QDir(Dir.path()).entryList(QDir::Files);
    Cancel(Modals);
    EXPECT_EQ(SaveeMailText(&Window, Dialogs, paths, AllZeros()).Kind, SaveKind::Cancelled);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(Modals.Log.isEmpty());
}

TEST_F(FileCommands, SaveThenLoadThroughTheDialogs) {
    Digits digits = AllZeros();
    digits[40] = 5;
    Choose(Modals, Dir.filePath("grid"));
    EXPECT_TRUE(SavePuzzle(&Window, Dialogs, digits).Saved());
    Choose(Modals, Dir.filePath("grid.txt"));
    const std::optional<PuzzleSource> loaded = LoadPuzzle(&Window, Dialogs);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Puzzles, std::vector<Digits>{digits});
}

// Chooses a filter and types a name in the next file dialog.
void ChooseWithFilter(ModalAnswerer& modals, const QString& filter, const QString& path) {
    modals.Next<QFileDialog>([filter, path](QFileDialog* dialog) {
        dialog->selectNameFilter(filter);
        emit dialog->filterSelected(filter);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The format follows the chosen filter, or else the typed suffix; a name
// without one gets the filter's. Every file saved loads back, and the
// filter chosen last is offered first next time.
TEST_F(FileCommands, SaveFormatFollowsTheFilterOrElseTheSuffix) {
    Digits digits = AllZeros();
    digits[0] = 5;
    digits[80] = 9;
    struct Row {
        const char* Filter;
        const char* Typed;
        const char* Saved;
        const char* Start; // of the file written
    };
    const Row rows[] = {
        {"Gridmere puzzle (*.txt)", "a", "a.txt", "5 0 0 0 0 0 0 0 0 \r\n"},
        {"SadMan Sudoku (*.sdk)", "b", "b.sdk", "5........\r\n"},
        {"Simple Sudoku (*.ss)", "c", "c.ss", "*-----------*\r\n|5..|"},
        {"One line of 81 cells (*.sdm *.txt)", "d", "d.sdm", "5......."},
        {"One line of 81 cells (*.sdm *.txt)", "e.txt", "e.txt", "5......."},
        // The program's filter, but a name that asks for a form of its own.
        {"Gridmere puzzle (*.txt)", "f.sdm", "f.sdm", "5......."},
    };
    for (const Row& row : rows) {
        ChooseWithFilter(Modals, row.Filter, Dir.filePath(row.Typed));
        EXPECT_TRUE(SavePuzzle(&Window, Dialogs, digits).Saved()) << row.Typed;
        const QString path = Dir.filePath(row.Saved);
        EXPECT_TRUE(ReadAll(path).startsWith(row.Start))
            << row.Saved << ": " << ReadAll(path).toStdString();
        const PuzzleLoadResult loaded = LoadPuzzleFile(path);
        ASSERT_TRUE(loaded.Digits) << row.Saved;
        EXPECT_EQ(*loaded.Digits, digits) << row.Saved;
    }
    QString offered;
    Modals.Next<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->selectedNameFilter();
        dialog->reject();
    });
    SavePuzzle(&Window, Dialogs, digits);
    EXPECT_EQ(offered, "Gridmere puzzle (*.txt)");

    // Under "All Files" (the fifth filter) the suffix decides, and this
    // program's format is the rest's.
    EXPECT_EQ(SaveFormatFor(4, "g.ss"), PuzzleFormat::Ss);
    EXPECT_EQ(SaveFormatFor(4, "g.SDK"), PuzzleFormat::Sdk);
    EXPECT_EQ(SaveFormatFor(4, "g.dat"), PuzzleFormat::Gridmere);
    EXPECT_EQ(SaveFormatFor(1, "g.dat"), PuzzleFormat::Sdk);

    // The filter chosen last is offered first at the next start too.
    ChooseWithFilter(Modals, "Simple Sudoku (*.ss)", Dir.filePath("h"));
    EXPECT_TRUE(SavePuzzle(&Window, Dialogs, digits).Saved());
    FileDialogs nextStart(&Window);
    Modals.Next<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->selectedNameFilter();
        dialog->reject();
    });
    SavePuzzle(&Window, nextStart, digits);
    EXPECT_EQ(offered, "Simple Sudoku (*.ss)");
}

TEST_F(FileCommands, FailedSavesShowAnErrorNamingTheFile) {
    const QString path = Dir.filePath("no-such-folder/grid.txt");
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/");
    Choose(Modals, path);
    EXPECT_EQ(SavePuzzle(&Window, Dialogs, AllZeros()).Kind, SaveKind::WriteFailed);
    Choose(Modals, path);
    EXPECT_EQ(SaveeMailText(&Window, Dialogs, paths, AllZeros()).Kind, SaveKind::WriteFailed);
    const QStringList shown = Modals.TextsOf(QMessageBox::Critical);
    ASSERT_EQ(shown.size(), 2);
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith("Cannot write file " + path + ":\n")) << text.toStdString();
}

TEST_F(FileCommands, SaveeMailTextSharesTheSaveDialogAndItsLastNameWithSaveScreen) {
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/");
    Choose(Modals, Dir.filePath("grid"));
    ASSERT_TRUE(SavePuzzle(&Window, Dialogs, AllZeros()).Saved());

    QStringList offered;
    Modals.Next<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->selectedFiles();
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
    ASSERT_TRUE(SaveeMailText(&Window, Dialogs, paths, AllZeros()).Saved());
    EXPECT_EQ(offered, QStringList{Dir.filePath("grid.txt")});
    EXPECT_EQ(ReadAll(Dir.filePath("grid.txt")).count("\r\n"), 16);
}

TEST_F(FileCommands, MissingTemplateEscapesWithoutTouchingTheChosenFile) {
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/");
    const QString chosen = Dir.filePath("message.txt");
    Write(chosen, "kept");
    QFile::remove(paths.TextAfterPath);
    Choose(Modals, chosen);
    EXPECT_THROW(SaveeMailText(&Window, Dialogs, paths, AllZeros()), TemplateFileError);
    EXPECT_EQ(ReadAll(chosen), "kept");
}
