/*
 * Drives the file dialogs and the load and save commands through real modal windows. A test first
 * queues its answers with Choose, Cancel or CloseMessageBox, each of which starts a polling timer,
 * and then makes the call that stays in the dialog until the timer's action ends it. An answer
 * queued after that call would come too late. Where two windows follow each other, both answers
 * are queued beforehand and each waits for its own window type.
 */
#include "FileDialogs.h"
#include "ModalDriver.h"
#include "PuzzleCommands.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Types path into the next file dialog and accepts it, as a user would.
// selectFile() does not change the name field while that has the focus.
void Choose(const QString& path) {
    // The path is captured by value because the action runs from a timer after Choose has
    // returned, when a temporary passed by the caller is gone.
    WhenModalShown<QFileDialog>([path](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
}

void Cancel() {
    WhenModalShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
}

// Closes the next message box and keeps its text.
void CloseMessageBox(QString& text) {
    // The text is captured by reference, so the caller's string must outlive the message box. The
    // tests read it once the command has returned.
    WhenModalShown<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
}

CandidateGrid AllZeros() {
    CandidateGrid grid;
    grid.fill(AllDigits);
    return grid;
}

} // namespace

TEST(FileDialogs, OfferTextFirstThenAllFilesWithTxtAsDefaultSuffix) {
    QWidget window;
    FileDialogs dialogs(&window);
    for (QFileDialog* dialog : {dialogs.OpenDialog1, dialogs.SaveDialog1}) {
        EXPECT_EQ(dialog->parent(), &window);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Text (*.txt)", "All Files (*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "Text (*.txt)");
        EXPECT_EQ(dialog->defaultSuffix(), "txt");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    }
    EXPECT_EQ(dialogs.OpenDialog1->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialogs.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialogs.SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(FileDialogs, NameWithoutSuffixGetsTxtAndIsOfferedAgainNextTime) {
    QTemporaryDir dir;
    QWidget window;
    FileDialogs dialogs(&window);
    Choose(dir.filePath("grid"));
    EXPECT_EQ(dialogs.RunSaveDialog1(), dir.filePath("grid.txt"));

    QStringList offered;
    WhenModalShown<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->selectedFiles();
        dialog->reject();
    });
    // The second run is cancelled once the offered name is recorded, so it gives no path.
    EXPECT_EQ(dialogs.RunSaveDialog1(), std::nullopt);
    EXPECT_EQ(offered, QStringList{dir.filePath("grid.txt")});
}

TEST(FileDialogs, OpenDialogAddsTxtToANameWithoutSuffix) {
    QTemporaryDir dir;
    QWidget window;
    FileDialogs dialogs(&window);
    Choose(dir.filePath("puzzle"));
    EXPECT_EQ(dialogs.RunOpenDialog1(), dir.filePath("puzzle.txt"));
}

TEST(PuzzleCommands, LoadOfAMissingFileShowsAnErrorAndKeepsTheCells) {
    QTemporaryDir dir;
    QWidget window;
    FileDialogs dialogs(&window);
    const QString missing = dir.filePath("missing.txt");
    QString shown;
    Choose(missing);
    // Both answers wait at once. While the file dialog is up, the cast to QMessageBox fails and
    // this timer keeps polling.
    CloseMessageBox(shown);
    EXPECT_EQ(LoadPuzzle(&window, dialogs), std::nullopt);
    EXPECT_EQ(shown, "Cannot read file " + missing + ":\nNo such file or directory.");
}

TEST(PuzzleCommands, CancelledLoadAndSaveDoNothing) {
    QTemporaryDir dir;
    QWidget window;
    FileDialogs dialogs(&window);
    Cancel();
    EXPECT_EQ(LoadPuzzle(&window, dialogs), std::nullopt);
    Cancel();
    EXPECT_FALSE(SavePuzzle(&window, dialogs, AllZeros()));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(PuzzleCommands, SaveThenLoadThroughTheDialogs) {
    QTemporaryDir dir;
    QWidget window;
    FileDialogs dialogs(&window);
    CandidateGrid grid = AllZeros();
    // Cell 40 is the centre, row 4 and column 4 from 0 (4 * 9 + 4). Clearing the set first leaves
    // {5}, as Include alone would keep all digits.
    grid[40] = DigitSet{};
    grid[40].Include(5);
    Choose(dir.filePath("grid"));
    EXPECT_TRUE(SavePuzzle(&window, dialogs, grid));
    Choose(dir.filePath("grid.txt"));
    const std::optional<PuzzleDigits> loaded = LoadPuzzle(&window, dialogs);
    ASSERT_TRUE(loaded);
    PuzzleDigits expected{};
    expected[40] = 5;
    EXPECT_EQ(*loaded, expected);
}

TEST(PuzzleCommands, SaveThatFailsShowsAnErrorNamingTheFile) {
    QTemporaryDir dir;
    QWidget window;
    FileDialogs dialogs(&window);
    const QString path = dir.filePath("no-such-folder/grid.txt");
    QString shown;
    Choose(path);
    CloseMessageBox(shown);
    EXPECT_FALSE(SavePuzzle(&window, dialogs, AllZeros()));
    // Only the start is compared, since the reason after it comes from the failed write.
    EXPECT_TRUE(shown.startsWith("Cannot write file " + path + ":\n")) << shown.toStdString();
}
