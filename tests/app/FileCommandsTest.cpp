#include "FileCommands.h"
#include "FileDialogs.h"
#include "MailExport.h"
#include "MailText.h"
#include "ModalAnswerer.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <string>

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

CandidateGrid AllZeros() {
    return GridOf(std::string(81, '0'));
}

class FileCommands : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    QWidget Window;
    FileDialogs Dialogs{&Window};
    ModalAnswerer Modals;
};

} // namespace

TEST_F(FileCommands, DialogsOfferTextFirstThenAllFilesWithTxtAsDefaultSuffix) {
    for (QFileDialog* dialog : {Dialogs.OpenDialog1, Dialogs.SaveDialog1}) {
        EXPECT_EQ(dialog->parent(), &Window);
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Text (*.txt)", "All Files (*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), "Text (*.txt)");
        EXPECT_EQ(dialog->defaultSuffix(), "txt");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
    }
    EXPECT_EQ(Dialogs.OpenDialog1->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(Dialogs.SaveDialog1->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(Dialogs.SaveDialog1->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST_F(FileCommands, NameWithoutSuffixGetsTxtAndIsOfferedAgainNextTime) {
    Choose(Modals, Dir.filePath("grid"));
    EXPECT_EQ(Dialogs.RunSaveDialog1(), Dir.filePath("grid.txt"));

    QStringList offered;
    Cancel(Modals, &offered);
    EXPECT_EQ(Dialogs.RunSaveDialog1(), std::nullopt);
    EXPECT_EQ(offered, QStringList{Dir.filePath("grid.txt")});
}

TEST_F(FileCommands, OpenDialogAddsTxtToANameWithoutSuffix) {
    Choose(Modals, Dir.filePath("puzzle"));
    EXPECT_EQ(Dialogs.RunOpenDialog1(), Dir.filePath("puzzle.txt"));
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
    EXPECT_FALSE(SavePuzzle(&Window, Dialogs, AllZeros()));
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/templates-");
    const QStringList before = QDir(Dir.path()).entryList(QDir::Files);
    Cancel(Modals);
    EXPECT_FALSE(SaveeMailText(&Window, Dialogs, paths, AllZeros()));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(Modals.Log.isEmpty());
}

TEST_F(FileCommands, SaveThenLoadThroughTheDialogs) {
    CandidateGrid grid = AllZeros();
    grid[40] = DigitSet{};
    grid[40].Include(5);
    Choose(Modals, Dir.filePath("grid"));
    EXPECT_TRUE(SavePuzzle(&Window, Dialogs, grid));
    Choose(Modals, Dir.filePath("grid.txt"));
    const std::optional<PuzzleDigits> loaded = LoadPuzzle(&Window, Dialogs);
    ASSERT_TRUE(loaded);
    PuzzleDigits expected{};
    expected[40] = 5;
    EXPECT_EQ(*loaded, expected);
}

TEST_F(FileCommands, FailedSavesShowAnErrorNamingTheFile) {
    const QString path = Dir.filePath("no-such-folder/grid.txt");
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/");
    Choose(Modals, path);
    EXPECT_FALSE(SavePuzzle(&Window, Dialogs, AllZeros()));
    Choose(Modals, path);
    EXPECT_FALSE(SaveeMailText(&Window, Dialogs, paths, AllZeros()));
    const QStringList shown = Modals.TextsOf(QMessageBox::Critical);
    ASSERT_EQ(shown.size(), 2);
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith("Cannot write file " + path + ":\n")) << text.toStdString();
}

TEST_F(FileCommands, SaveeMailTextSharesTheSaveDialogAndItsLastNameWithSaveScreen) {
    const TemplatePaths paths = PrepareTemplateFiles(Dir.path() + "/");
    Choose(Modals, Dir.filePath("grid"));
    ASSERT_TRUE(SavePuzzle(&Window, Dialogs, AllZeros()));

    QStringList offered;
    Modals.Next<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->selectedFiles();
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
    ASSERT_TRUE(SaveeMailText(&Window, Dialogs, paths, AllZeros()));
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
