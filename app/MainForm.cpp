// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"

#include "CentreOnScreen.h"
#include "EditForm.h"
#include "ErrorBox.h"
#include "FileCommands.h"
#include "GridPrinter.h"
#include "HelpRouter.h"
#include "MailProgram.h"
#include "MailText.h"
#include "ProgramSettings.h"
#include "PuzzleTransfer.h"
#include "RecentFiles.h"
#include "SendCommand.h"
#include "SessionFile.h"
#include "SolveCompletely.h"
#include "StepListPanel.h"
#include "TemplateFiles.h"
#include "UAbout.h"
#include "Version.h"
#include "WindowTitle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace {

// The client area in logical pixels; the menu bar sits above it.
constexpr int ClientWidth = 253;
constexpr int ClientHeight = 304;
constexpr int ToolBarHeight = 26;

QFont FontOfPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TMain::TMain(QWidget* parent) : TMain(TemplateFolder(), parent) {}

TMain::TMain(const QString& templateFolder, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QLatin1String(GridmereCaption));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(CellGrid, &GridView::GridPasteRequested, this,
            [this] { RunCommand(&TMain::PasteGridClick, tr("Paste")); });
    // A digit typed is a step of its own; one typed during a training pause
    // belongs to the paused command's step.
    connect(CellGrid, &GridView::DigitsEdited, this, [this] {
        if (CommandRunning())
            return;
        CellGrid->SetGivens({});
        Steps->Record(ShownState(), tr("Typing"));
    });
    connect(&Steps->Stack(), &QUndoStack::indexChanged, this, &TMain::UpdateUndoCommands);
    connect(&Steps->Stack(), &QUndoStack::cleanChanged, this, &TMain::UpdateUndoCommands);
    UpdateUndoCommands();
    Actions.HighlightPeers1->setChecked(CellGrid->PeerShading());
    CreateRecentFiles();
    SetZoom(100);

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FontOfPixelSize(Client->font(), 24));
    Label1->raise(); // a wide caption stays readable over the bar
    SolverScreen.SetStatus(SolverScreen.Translated(StatusDone), StatusColour::Red);

    BuildFilePaths(templateFolder);
    MailSend = new SendCommand(*this);
    SolverScreen.ShowTrainingState(Engine.TrainingMode);
    Label1->hide();
    // The View menu's check follows the panel, closed by its own button too.
    connect(Explain->Panel(), &QDockWidget::visibilityChanged, Actions.StepList1,
            [this] { Actions.StepList1->setChecked(Explain->Panel()->isVisibleTo(this)); });
    // Files and text dropped anywhere on the window, the cells included.
    setAcceptDrops(true);
    // A Run that stops at its guess limit says whether the puzzle has a
    // solution after all.
    Engine.ExplainZeros = CauseOfZeros;
    for (DigitCell* cell : CellGrid->Cells())
        connect(cell, &QLineEdit::textChanged, this, &TMain::UpdateTitle);
    ShowCollectionState();
}

// The history's stack tells of its clearing, and the steps panel of its
// hiding, while the window's parts are already gone.
TMain::~TMain() {
    disconnect(&Steps->Stack(), nullptr, this, nullptr);
    disconnect(Explain->Panel(), &QDockWidget::visibilityChanged, nullptr, nullptr);
}

QWidget* TMain::CreateClientArea() {
    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    // The desktop's own font at the window's small size; the menus keep the
    // desktop's menu font.
    client->setFont(FontOfPixelSize(client->font(), 11));
    // Controls without a hint of their own (cells, frames, status label) show
    // the window's hint: tooltip requests travel up to the client area.
    client->setToolTip(tr(GridHint));
    setCentralWidget(client);
    return client;
}

QProgressBar* TMain::CreateProgressBar() {
    auto* bar = new QProgressBar(Client);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setGeometry(8, 280, 153, 17);
    bar->setRange(0, 81);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setToolTip(tr("This displays the progress of the analysis"));
    bar->setAccessibleName(tr("Progress"));
    return bar;
}

QWidget* TMain::CreateToolBar() {
    auto* toolBar = new QWidget(Client);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setGeometry(0, 0, ClientWidth, ToolBarHeight);
    return toolBar;
}

// The help file lives beside the executable, wherever the program is started
// from; so do the mail templates (TemplateFolder()), which are created here
// when missing.
void TMain::BuildFilePaths(const QString& templateFolder) {
    MailTemplates = PrepareTemplateFiles(templateFolder);
    HelpFilePath = HelpFileFor(ExecutableFolder());

    HelpRouter1 = new THelpRouter(this);
    HelpRouter1->SetHelpfile(HelpFilePath);
    HelpRouter1->SetHelpType(THelpType::htHTMLhelp);
}

void TMain::CreateSecondaryWindows() {
    if (Setup != nullptr)
        return;
    Setup = new TSetup(MailTemplates, MailCredentials, this);
    connect(Setup, &TSetup::HelpRequested, this, [this] { RunCommand(&TMain::ToolButton11Click); });
    connect(Setup, &TSetup::AboutRequested, this, [this] { RunCommand(&TMain::About1Click); });
    About = new TAbout(this);
}

void TMain::RunCommand(Handler handler, const QString& step) {
    RunCommand([this, handler] { (this->*handler)(); }, step);
}

void TMain::RunCommand(const std::function<void()>& command, const QString& step) {
    QPointer<QWidget> focused = focusWidget();
    const StatusLabel::State label = Label1->Snapshot();
    // A change of the cells that no step recorded (the cell's own context
    // menu) is a step of its own before the command's.
    if (CommandDepth == 0)
        Steps->Record(ShownState(), tr("Typing"));
    ++CommandDepth;
    UpdateUndoCommands();
    try {
        command();
    } catch (const CellConversionError&) {
        focused = ReportEmptyCell(label);
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(tr("Unknown error"));
    }
    SolverScreen.ResumeProgressPainting();
    --CommandDepth;
    // A command inside a training pause is part of the paused one's step.
    if (CommandDepth == 0) {
        Steps->Record(ShownState(), step.isEmpty() ? tr("Change") : step);
        UpdateTitle();
    }
    UpdateUndoCommands();
    if (CommandDepth == 0 && CloseRequested)
        close();
    else
        RestoreFocus(focused);
}

// After a dialog or message box the window and the cell that had the focus
// get it back. A window manager reactivates the window itself; without one
// nothing would, and the next key (F5 right after Load) would go nowhere.
void TMain::RestoreFocus(QWidget* focused) {
    if (!isVisible())
        return;
    if (QApplication::activeWindow() == nullptr)
        activateWindow();
    if (focused != nullptr && focused->isVisible() && focusWidget() != focused)
        focused->setFocus(Qt::OtherFocusReason);
}

QWidget* TMain::ReportEmptyCell(const StatusLabel::State& label) {
    Label1->Restore(label);
    ShowError(EmptyCellMessage());
    for (DigitCell* cell : CellGrid->Cells())
        if (cell->ShownDigit() < 0)
            return cell;
    return focusWidget();
}

void TMain::UpdateUndoCommands() {
    const QUndoStack& stack = Steps->Stack();
    Actions.Undo1->setEnabled(stack.canUndo() && !CommandRunning());
    Actions.Redo1->setEnabled(stack.canRedo() && !CommandRunning());
    Actions.Undo1->setText(stack.canUndo() ? tr("&Undo %1").arg(stack.undoText()) : tr("&Undo"));
    Actions.Redo1->setText(stack.canRedo() ? tr("&Redo %1").arg(stack.redoText()) : tr("&Redo"));
}

GridState TMain::ShownState() const {
    return {CellGrid->Digits(), CellGrid->Givens()};
}

void TMain::ShowState(const GridState& state) {
    ClearClick();
    CellGrid->SetDigits(state.Cells);
    CellGrid->SetGivens(state.Givens);
    Engine.ReadCells();
}

void TMain::UndoClick() {
    if (!Steps->Stack().canUndo())
        return;
    Steps->Undo();
}

void TMain::RedoClick() {
    if (!Steps->Stack().canRedo())
        return;
    Steps->Redo();
}

void TMain::HighlightPeersClick() {
    CellGrid->SetPeerShading(Actions.HighlightPeers1->isChecked());
    StorePreference(QStringLiteral("View/HighlightPeers"), CellGrid->PeerShading());
}

void TMain::SaveSessionTo(const QString& path) const {
    const Session session{ShownState(), Steps->AllSteps(), Steps->DoneCount()};
    QString error;
    if (!SaveSession(path, session, &error))
        qWarning().noquote() << tr("The grid could not be kept for the next start: %1").arg(error);
}

void TMain::RestoreSessionFrom(const QString& path) {
    const SessionReadResult result = LoadSession(path);
    if (!result.Read) {
        if (!result.Error.isEmpty())
            qWarning().noquote() << tr("The saved grid in %1 is ignored: %2")
                                        .arg(QDir::toNativeSeparators(path), result.Error);
        return;
    }
    ShowState(result.Read->Now);
    Steps->Rebuild(result.Read->Steps, result.Read->DoneCount, ShownState());
    UpdateUndoCommands();
}

void TMain::ShowError(const QString& text) {
    if (!CloseRequested)
        ShowErrorBox(this, text);
}

void TMain::closeEvent(QCloseEvent* event) {
    MailSend->Cancel(); // a send in progress ends with the window
    if (CommandDepth > 0) {
        // A command is still running, most likely waiting in a training pause.
        // End training so that it runs to its end without stopping, and close
        // once it has returned.
        CloseRequested = true;
        Engine.EndTraining();
        event->ignore();
        return;
    }
    CloseRequested = false;
    QMainWindow::closeEvent(event);
}

void TMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Centred || !screen())
        return;
    Centred = true;
    CentreOnScreen(*this, screen());
}

void TMain::ClearClick() {
    CellGrid->SetDigits({});
    CellGrid->SetGivens({});
    Explain->Forget();
    Engine.Reset();
    LastSolve.reset();
    ProgressBar1->setValue(0);
    Label1->hide();
}

void TMain::ExitClick() {
    if (!Engine.TrainingMode)
        close();
}

void TMain::RunClick() {
    LastSolve.reset();
    Explain->BeginRun();
    // The run's steps are listed however it ends, an error included.
    const std::unique_ptr<ExplainView, void (*)(ExplainView*)> listed(
        Explain, [](ExplainView* explain) { explain->EndRun(); });
    const RunOutcome outcome = Engine.RunClick().Outcome;
    if (outcome == RunOutcome::Solved)
        LastSolve = SolvedGrid{DigitsOf(Engine.EnteredGrid),
                               DigitsOf(Engine.Levels[Engine.CurrentLevel].Grid)};
    MarkGivens(outcome != RunOutcome::Duplicates);
}

void TMain::SolveCompletelyClick() {
    LastSolve.reset();
    const CompleteResult result = SolveCompletely(
        Engine, SolverScreen, [this](const Digits& puzzle, const CompleteResult& r) {
            return Explain->ExplainOutcome(puzzle, r);
        });
    if (result.Kind == SolutionKind::Unique || result.Kind == SolutionKind::Multiple)
        LastSolve = SolvedGrid{DigitsOf(Engine.EnteredGrid), result.Solution};
    MarkGivens(result.Kind == SolutionKind::Unique || result.Kind == SolutionKind::Multiple);
}

// After a run the givens stand apart from the digits it found, while the
// grid shows its result.
void TMain::MarkGivens(bool ranToAnEnd) {
    CellGrid->SetGivens(ranToAnEnd ? DigitsOf(Engine.EnteredGrid) : Digits{});
}

void TMain::ToolButton4Click() {
    Engine.ToggleTraining();
}

void TMain::ToolButton6Click() {
    Engine.ReleaseStep();
}

void TMain::HintClick() {
    Explain->ShowHint();
}

void TMain::ApplyHintClick() {
    Explain->ApplyHint();
}

void TMain::StepListClick() {
    Explain->Panel()->setVisible(Actions.StepList1->isChecked());
}

void TMain::CandidatesClick() {
    Explain->SetCandidatesShown(Actions.Candidates1->isChecked());
}

void TMain::LoadPuzzle1Click() {
    QString name;
    if (std::optional<PuzzleSource> source = LoadPuzzle(this, Dialogs, &name)) {
        ShowPuzzles(std::move(*source));
        RecentList->Add(name);
    } else {
        Engine.ReadCells();
    }
}

void TMain::NextPuzzle1Click() {
    if (Puzzles.Step(1))
        ShowPuzzle(Puzzles.ShownPuzzle());
    ShowCollectionState();
}

void TMain::PreviousPuzzle1Click() {
    if (Puzzles.Step(-1))
        ShowPuzzle(Puzzles.ShownPuzzle());
    ShowCollectionState();
}

void TMain::ShowPuzzles(PuzzleSource source) {
    const int skipped = source.SkippedLines;
    Puzzles.Replace(std::move(source));
    ShowPuzzle(Puzzles.ShownPuzzle());
    ShowCollectionState();
    if (Puzzles.Count() < 2)
        return;
    QString text = tr("Puzzle 1 of %1 is in the grid. Next Puzzle (%2) and Previous Puzzle (%3) "
                      "show the others.")
                       .arg(Puzzles.Count())
                       .arg(Actions.NextPuzzle1->shortcut().toString(QKeySequence::NativeText),
                            Actions.PreviousPuzzle1->shortcut().toString(QKeySequence::NativeText));
    if (skipped > 0)
        text += u'\n' + tr("Lines skipped because they hold no puzzle: %1.").arg(skipped);
    if (!CloseRequested)
        QMessageBox::information(this, QLatin1String(GridmereCaption), text);
}

void TMain::ShowCollectionState() {
    Actions.NextPuzzle1->setEnabled(Puzzles.HasNext());
    Actions.PreviousPuzzle1->setEnabled(Puzzles.HasPrevious());
    UpdateTitle();
}

void TMain::UpdateTitle() {
    // A command writes many cells; its end looks once.
    if (CommandDepth > 0)
        return;
    bool holdsPuzzle = Puzzles.Count() > 0;
    if (holdsPuzzle) {
        const Digits shown = CellGrid->Digits();
        const Digits& puzzle = Puzzles.ShownPuzzle();
        for (int cell = 0; cell < CellCount && holdsPuzzle; ++cell)
            holdsPuzzle = puzzle[cell] == 0 || shown[cell] == puzzle[cell];
    }
    const QString title =
        holdsPuzzle ? MainWindowTitle(Puzzles.FileName(), Puzzles.ShownIndex(), Puzzles.Count())
                    : MainWindowTitle(QString(), 0, 1);
    if (windowTitle() != title)
        setWindowTitle(title);
}

void TMain::SavePuzzle1Click() {
    Engine.ReadCells();
    SavePuzzle(this, Dialogs, DigitsOf(Engine.EnteredGrid));
}

void TMain::ShowPuzzle(const Digits& digits) {
    ClearClick();
    CellGrid->SetDigits(digits);
    Engine.ReadCells();
}

void TMain::OpenPuzzleFile(const QByteArray& nativePath) {
    RunCommand(
        [this, &nativePath] {
            if (std::optional<PuzzleSource> source = LoadPuzzle(this, nativePath)) {
                ShowPuzzles(std::move(*source));
                RecentList->Add(QFile::decodeName(nativePath));
            }
        },
        tr("Open"));
}

// The cells are read first, as Save Screen reads them.
void TMain::PrintClick() {
    Engine.ReadCells();
    RunPrintPreview(this,
                    PrintedGridOf(DigitsOf(Engine.EnteredGrid), LastSolve, QDate::currentDate()));
}

void TMain::CopyGridClick() {
    Engine.ReadCells();
    CopyGridToClipboard(DigitsOf(Engine.EnteredGrid));
}

void TMain::PasteGridClick() {
    if (std::optional<PuzzleSource> source = PuzzlesFromClipboard(this))
        ShowPuzzles(std::move(*source));
}

void TMain::dragEnterEvent(QDragEnterEvent* event) {
    // Taken as a copy: a source that offers to move its text must not lose it.
    if (DroppedPuzzleOf(event->mimeData()) && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TMain::dropEvent(QDropEvent* event) {
    const std::optional<DroppedPuzzle> dropped = DroppedPuzzleOf(event->mimeData());
    if (!dropped || !(event->possibleActions() & Qt::CopyAction))
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drag's source waits for the drop to return; the puzzle is taken,
    // and any error box shown, once it has.
    QTimer::singleShot(0, this, [this, dropped = *dropped] {
        if (dropped.IsFile()) {
            OpenPuzzleFile(dropped.FilePath);
            return;
        }
        RunCommand(
            [this, &dropped] {
                if (std::optional<PuzzleSource> source = PuzzlesFromDroppedText(this, dropped))
                    ShowPuzzles(std::move(*source));
            },
            tr("Drop"));
    });
}

void TMain::SetupeMail1Click() {
    CreateSecondaryWindows();
    Setup->exec();
}

void TMain::ToolButton9Click() {
    MailSend->Start([this] {
        // The cells are read first, so a cell that is not a number leaves the
        // templates unread.
        Engine.ReadCells();
        QByteArrayList lines;
        ComposeMailText(lines, MailTemplates, DigitsOf(Engine.EnteredGrid));
        return lines;
    });
}

void TMain::SaveeMailText1Click() {
    Engine.ReadCells();
    SaveeMailText(this, Dialogs, MailTemplates, DigitsOf(Engine.EnteredGrid));
}

void TMain::OpenInMailProgram1Click() {
    Engine.ReadCells();
    QByteArrayList lines;
    ComposeMailText(lines, MailTemplates, DigitsOf(Engine.EnteredGrid));
    OpenInMailProgram(MailTemplates.MailHeaderPath, lines, this,
                      [this](const std::optional<QString>& error) {
                          if (error)
                              ShowError(*error);
                      });
}

void TMain::ToolButton11Click() {
    HelpRouter1->HelpContent();
}

void TMain::About1Click() {
    CreateSecondaryWindows();
    About->exec();
}

void TMain::ZoomInClick() {
    SetZoom(NextZoomStep(Zoom.Percent(), 1));
}

void TMain::ZoomOutClick() {
    SetZoom(NextZoomStep(Zoom.Percent(), -1));
}

void TMain::ActualSizeClick() {
    SetZoom(100);
}

void TMain::SetZoom(int percent) {
    const int old = Zoom.Percent();
    Zoom.SetPercent(NearestZoomStep(percent));
    Actions.ZoomIn1->setEnabled(Zoom.Percent() < ZoomSteps[std::size(ZoomSteps) - 1]);
    Actions.ZoomOut1->setEnabled(Zoom.Percent() > ZoomSteps[0]);
    if (Zoom.Percent() == old)
        return;
    Label1->SetPlace(Zoom.Scaled(StatusPlace));
    StorePreference(QStringLiteral("View/Zoom"), Zoom.Percent());
    // The window grows from its top left corner; what would leave the
    // screen's free area is moved back into it.
    layout()->activate();
    if (!isVisible() || !screen())
        return;
    const QRect free = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveRight(std::min(frame.right(), free.right()));
    frame.moveBottom(std::min(frame.bottom(), free.bottom()));
    frame.moveLeft(std::max(frame.left(), free.left()));
    frame.moveTop(std::max(frame.top(), free.top()));
    move(frame.topLeft());
}

void TMain::StorePreference(const QString& key, const QVariant& value) {
    QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}

void TMain::LoadPreferences() {
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    const bool shading = settings.value(QStringLiteral("View/HighlightPeers"), true).toBool();
    Actions.HighlightPeers1->setChecked(shading);
    CellGrid->SetPeerShading(shading);
    SetZoom(settings.value(QStringLiteral("View/Zoom"), 100).toInt());
    RecentList->Load();
}

// Open Recent follows Load Puzzle in the File menu.
void TMain::CreateRecentFiles() {
    auto* menu = new QMenu(tr("Open &Recent"), Actions.File1);
    Actions.File1->insertMenu(Actions.SavePuzzle1, menu);
    RecentList = new RecentFiles(*menu, SettingsFilePath(), this);
    // Queued: the menu item that asks is rebuilt when the file opens.
    connect(RecentList, &RecentFiles::OpenRequested, this, &TMain::OpenRecentFile,
            Qt::QueuedConnection);
}

void TMain::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        RecentList->Remove(path);
        ShowError(tr("The file %1 no longer exists; it has been taken off the recent files.")
                      .arg(QDir::toNativeSeparators(path)));
        return;
    }
    OpenPuzzleFile(QFile::encodeName(path));
}
