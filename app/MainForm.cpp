// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainForm.h"

#include "CompleteSolver.h"
#include "EditForm.h"
#include "ErrorBox.h"
#include "FileCommands.h"
#include "GridPrinter.h"
#include "HelpRouter.h"
#include "MailExport.h"
#include "MailProgram.h"
#include "MailText.h"
#include "PuzzleTransfer.h"
#include "SendCommand.h"
#include "TemplateFiles.h"
#include "UAbout.h"
#include "Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The client area in logical pixels; the menu bar sits above it.
constexpr int ClientWidth = 253;
constexpr int ClientHeight = 304;

// Cells step by 24 pixels with 8 more between blocks; each block's frame
// starts 8 pixels up and left of its first cell.
constexpr int CellLeft(int column) {
    return 14 + 24 * column + 8 * (column / 3);
}
constexpr int CellTop(int row) {
    return 40 + 24 * row + 8 * (row / 3);
}
constexpr int CellWidth = 16;
constexpr int CellHeight = 21;
constexpr int BevelSize = 81;

constexpr int StatusLeft = 174;

constexpr int ToolButtonWidth = 23;
constexpr int ToolButtonHeight = 22;
constexpr int ToolBarHeight = 26;

QFont FontOfPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TMain::TMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Gridmere V %1").arg(QLatin1String(GridmereVersion)));

    auto* client = new QWidget(this);
    client->setFixedSize(ClientWidth, ClientHeight);
    // The desktop's own font at the window's small size; the menus keep the
    // desktop's menu font.
    client->setFont(FontOfPixelSize(client->font(), 11));
    // Controls without a hint of their own (cells, frames, status label) show
    // the window's hint: tooltip requests travel up to the client area.
    client->setToolTip(tr(GridHint));
    setCentralWidget(client);

    CreateGrid(client);
    CreateStatus(client);
    CreateToolBar(client);
    CreateMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    BuildFilePaths();
    MailSend = new SendCommand(*this);
    ShowTrainingState(Engine.TrainingMode);
    Label1->hide();
    // Files and text dropped anywhere on the window, the cells included.
    setAcceptDrops(true);
}

TMain::~TMain() = default;

void TMain::CreateGrid(QWidget* client) {
    // Frames first, so the cells lie above them.
    for (int block = 0; block < 9; ++block) {
        auto* bevel = new QFrame(client);
        bevel->setObjectName(QStringLiteral("Bevel%1").arg(block + 1));
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        bevel->setGeometry(CellLeft(3 * (block % 3)) - 8, CellTop(3 * (block / 3)) - 8, BevelSize,
                           BevelSize);
        Bevels[block] = bevel;
    }
    // Created row by row, so Tab walks the grid the same way.
    for (int cell = 0; cell < CellCount; ++cell) {
        auto* edit = new DigitCell(client);
        edit->setObjectName(QStringLiteral("Edit%1").arg(cell + 1));
        edit->setGeometry(CellLeft(cell % 9), CellTop(cell / 9), CellWidth, CellHeight);
        edit->setAccessibleName(tr("Row %1, column %2").arg(cell / 9 + 1).arg(cell % 9 + 1));
        edit->installEventFilter(this);
        if (cell > 0)
            setTabOrder(Cells[cell - 1], edit);
        connect(edit, &DigitCell::GridPasteRequested, this,
                [this] { RunCommand(&TMain::PasteGridClick); });
        Cells[cell] = edit;
    }
}

void TMain::CreateStatus(QWidget* client) {
    Label1 = new QLabel(client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(StatusLeft, 272, 64, 29);
    Label1->setFont(FontOfPixelSize(client->font(), 24));
    SolverScreen.SetStatus(SolverScreen.Translated(StatusDone), StatusColour::Red);

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 280, 153, 17);
    ProgressBar1->setRange(0, 81);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setToolTip(tr("This displays the progress of the analysis"));
    ProgressBar1->setAccessibleName(tr("Progress"));
    Label1->raise(); // a wide caption stays readable over the bar
}

void TMain::CreateToolBar(QWidget* client) {
    ToolBar1 = new QWidget(client);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, ClientWidth, ToolBarHeight);

    ToolButton1 = AddToolButton(0, ToolPicture::New, QT_TR_NOOP("New: clear down the grid"),
                                &TMain::ClearClick);
    ToolButton2 =
        AddToolButton(1, ToolPicture::Load, QT_TR_NOOP("Load puzzle"), &TMain::LoadPuzzle1Click);
    ToolButton3 =
        AddToolButton(2, ToolPicture::Save,
                      QT_TR_NOOP("Save the grid you are seeing (could be a puzzle or solution)"),
                      &TMain::SavePuzzle1Click);
    ToolButton5 =
        AddToolButton(3, ToolPicture::Run, QT_TR_NOOP("Run the solver"), &TMain::RunClick);
    ToolButton7 = AddToolButton(4, ToolPicture::SetupMail, QT_TR_NOOP("Set up the eMail templates"),
                                &TMain::SetupeMail1Click);
    ToolButton9 =
        AddToolButton(5, ToolPicture::SendMail, QT_TR_NOOP("Send puzzle or solution as eMail"),
                      &TMain::ToolButton9Click);
    ToolButton8 = AddToolButton(6, ToolPicture::SaveMailText,
                                QT_TR_NOOP("Create text message for use by external mailer"),
                                &TMain::SaveeMailText1Click);
    ToolButton4 =
        AddToolButton(7, ToolPicture::Training, QT_TR_NOOP("Turn on or off training mode"),
                      &TMain::ToolButton4Click);
    ToolButton11 =
        AddToolButton(8, ToolPicture::Help, QT_TR_NOOP("Help"), &TMain::ToolButton11Click);
    ToolButton13 = AddToolButton(9, ToolPicture::Exit, QT_TR_NOOP("Exit"), &TMain::ExitClick);
    ToolButton6 = AddToolButton(10, ToolPicture::NextStep, QT_TR_NOOP("Next step in training mode"),
                                &TMain::ToolButton6Click);
    // The Training button stays down while training mode is on.
    ToolButton4->setCheckable(true);
}

QToolButton* TMain::AddToolButton(int position, ToolPicture picture, const char* hint,
                                  Handler handler) {
    auto* button = new QToolButton(ToolBar1);
    button->setGeometry(position * ToolButtonWidth, (ToolBarHeight - ToolButtonHeight) / 2,
                        ToolButtonWidth, ToolButtonHeight);
    button->setIcon(ToolIcon(picture));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tr(hint));
    connect(button, &QToolButton::clicked, this, [this, handler] { RunCommand(handler); });
    return button;
}

void TMain::CreateMenus() {
    File1 = menuBar()->addMenu(tr("&File"));
    New1 = AddMenuItem(File1, QT_TR_NOOP("&New"), Qt::Key_F1, &TMain::ClearClick);
    LoadPuzzle1 =
        AddMenuItem(File1, QT_TR_NOOP("&Load Puzzle"), Qt::Key_F2, &TMain::LoadPuzzle1Click);
    SavePuzzle1 =
        AddMenuItem(File1, QT_TR_NOOP("&Save Screen"), Qt::Key_F3, &TMain::SavePuzzle1Click);
    Print1 = AddMenuItem(File1, QT_TR_NOOP("&Print"), Qt::CTRL | Qt::Key_P, &TMain::PrintClick);
    Exit1 = AddMenuItem(File1, QT_TR_NOOP("&Exit"), Qt::Key_F4, &TMain::ExitClick);

    Edit1 = menuBar()->addMenu(tr("&Edit"));
    CopyGrid1 = AddMenuItem(Edit1, QT_TR_NOOP("&Copy Grid"), Qt::CTRL | Qt::SHIFT | Qt::Key_C,
                            &TMain::CopyGridClick);
    PasteGrid1 = AddMenuItem(Edit1, QT_TR_NOOP("&Paste Grid"), Qt::CTRL | Qt::SHIFT | Qt::Key_V,
                             &TMain::PasteGridClick);

    Run1 = menuBar()->addMenu(tr("&Run"));
    Run2 = AddMenuItem(Run1, QT_TR_NOOP("&Go"), Qt::Key_F5, &TMain::RunClick);
    SolveCompletely1 = AddMenuItem(Run1, QT_TR_NOOP("Solve &Completely"), Qt::SHIFT | Qt::Key_F5,
                                   &TMain::SolveCompletelyClick);
    Training1 = AddMenuItem(Run1, QT_TR_NOOP("&Training"), Qt::Key_F11, &TMain::ToolButton4Click);
    Training1->setCheckable(true);

    Mail1 = menuBar()->addMenu(tr("&Mail"));
    SetupeMail1 =
        AddMenuItem(Mail1, QT_TR_NOOP("Set &up eMail"), Qt::Key_F6, &TMain::SetupeMail1Click);
    // The menu's Send item sends as the toolbar's Send button does.
    SendeMail1 =
        AddMenuItem(Mail1, QT_TR_NOOP("Se&nd eMail"), Qt::Key_F7, &TMain::ToolButton9Click);
    SaveeMailText1 =
        AddMenuItem(Mail1, QT_TR_NOOP("Sa&ve eMail Text"), Qt::Key_F8, &TMain::SaveeMailText1Click);
    // No function key: F1 to F11 keep their commands.
    OpenInMailProgram1 = Mail1->addAction(tr("&Open in Mail Program"));
    connect(OpenInMailProgram1, &QAction::triggered, this,
            [this] { RunCommand(&TMain::OpenInMailProgram1Click); });

    Help1 = menuBar()->addMenu(tr("&Help"));
    Help2 = AddMenuItem(Help1, QT_TR_NOOP("H&elp"), Qt::Key_F9, &TMain::ToolButton11Click);
    About1 = AddMenuItem(Help1, QT_TR_NOOP("&About"), Qt::Key_F10, &TMain::About1Click);
}

QAction* TMain::AddMenuItem(QMenu* menu, const char* caption, QKeyCombination key,
                            Handler handler) {
    QAction* item = menu->addAction(tr(caption));
    item->setShortcut(QKeySequence(key));
    connect(item, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
    return item;
}

// The help file lives beside the executable, wherever the program is started
// from; so do the mail templates, which are created here when missing.
void TMain::BuildFilePaths() {
    MailTemplates = PrepareTemplateFiles(TemplateFolder());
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

void TMain::RunCommand(Handler handler) {
    RunCommand([this, handler] { (this->*handler)(); });
}

void TMain::RunCommand(const std::function<void()>& command) {
    const QPointer<QWidget> focused = focusWidget();
    ++CommandDepth;
    try {
        command();
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QString());
    }
    SolverScreen.ResumeProgressPainting();
    --CommandDepth;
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

void TMain::SetStatus(const QString& caption, const QColor& colour) {
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, colour);
    Label1->setPalette(palette);
    Label1->setText(caption);
    const QSize size = Label1->sizeHint().expandedTo(QSize(64, 29));
    // A caption too wide for the room on the right ("Sending...") grows to
    // the left, so it shows whole.
    const int x = std::min(StatusLeft, ClientWidth - size.width());
    Label1->setGeometry(x, Label1->y(), size.width(), size.height());
}

void TMain::ShowError(const QString& text) {
    if (!CloseRequested)
        ShowErrorBox(this, text);
}

void TMain::ShowTrainingState(bool trainingOn) {
    ToolButton6->setEnabled(trainingOn);
    ToolButton13->setEnabled(!trainingOn);
    Exit1->setEnabled(!trainingOn);
    ToolButton4->setChecked(trainingOn);
    Training1->setChecked(trainingOn);
}

// The arrow keys walk the grid: Left and Right along the row, Up and Down
// along the column, stopping at the edges; Home and End go to the ends of the
// row, with Ctrl to the first and last cell of the grid.
bool TMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    const auto* cell = qobject_cast<DigitCell*>(watched);
    const auto found = std::find(Cells.begin(), Cells.end(), cell);
    if (cell == nullptr || found == Cells.end())
        return QMainWindow::eventFilter(watched, event);
    const int index = static_cast<int>(found - Cells.begin());
    const int row = index / 9, column = index % 9;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    int target = -1;
    if (modifiers == Qt::NoModifier) {
        switch (key->key()) {
        case Qt::Key_Left:
            target = column > 0 ? index - 1 : index;
            break;
        case Qt::Key_Right:
            target = column < 8 ? index + 1 : index;
            break;
        case Qt::Key_Up:
            target = row > 0 ? index - 9 : index;
            break;
        case Qt::Key_Down:
            target = row < 8 ? index + 9 : index;
            break;
        case Qt::Key_Home:
            target = row * 9;
            break;
        case Qt::Key_End:
            target = row * 9 + 8;
            break;
        }
    } else if (modifiers == Qt::ControlModifier) {
        if (key->key() == Qt::Key_Home)
            target = 0;
        else if (key->key() == Qt::Key_End)
            target = CellCount - 1;
    }
    if (target < 0)
        return QMainWindow::eventFilter(watched, event);
    if (target != index)
        Cells[target]->setFocus(Qt::OtherFocusReason);
    return true;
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
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
}

void TMain::ClearClick() {
    for (DigitCell* cell : Cells)
        cell->ShowDigit(0);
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
    if (Engine.RunClick().Outcome == RunOutcome::Solved)
        LastSolve = SolvedGrid{DigitsOf(Engine.EnteredGrid),
                               DigitsOf(Engine.Levels[Engine.CurrentLevel].Grid)};
}

// The complete solver on the cells, beside Run: the cells are read and the
// givens checked as Run does, then every puzzle that has a solution is solved.
void TMain::SolveCompletelyClick() {
    LastSolve.reset();
    SolverScreen.SetStatus(SolverScreen.Translated(StatusRun), StatusColour::Green);
    SolverScreen.SetStatusVisible(true);
    Engine.ReadCells();
    if (Engine.HasDuplicates(Engine.EnteredGrid)) {
        Label1->hide();
        return;
    }
    Engine.EndTraining();

    CompleteGrid givens;
    for (int cell = 0; cell < CellCount; ++cell)
        givens[cell] = static_cast<char>('0' + CellValue(Engine.EnteredGrid[cell]));
    const CompleteResult result = CompleteSolver().Solve(givens);
    if (result.Kind == SolutionKind::None) {
        Label1->hide();
        ShowError(tr("This puzzle has no solution."));
        return;
    }
    SolvedGrid solved{DigitsOf(Engine.EnteredGrid), {}};
    for (int cell = 0; cell < CellCount; ++cell) {
        solved.Solution[cell] = result.Solution[cell] - '0';
        SolverScreen.SetCellText(cell, solved.Solution[cell]);
    }
    LastSolve = solved;
    SolverScreen.SetProgress(CellCount);
    SolverScreen.SetStatus(SolverScreen.Translated(StatusDone), StatusColour::Red);
    SolverScreen.RepaintWindowNow();
    if (result.Kind == SolutionKind::Multiple)
        QMessageBox::information(
            this, QApplication::applicationDisplayName(),
            tr("This puzzle has more than one solution. One of them is shown."));
}

void TMain::ToolButton4Click() {
    Engine.ToggleTraining();
}

void TMain::ToolButton6Click() {
    Engine.ReleaseStep();
}

void TMain::LoadPuzzle1Click() {
    if (const std::optional<PuzzleDigits> digits = LoadPuzzle(this, Dialogs))
        ShowPuzzle(*digits);
    else
        Engine.ReadCells();
}

void TMain::SavePuzzle1Click() {
    Engine.ReadCells();
    SavePuzzle(this, Dialogs, Engine.EnteredGrid);
}

void TMain::ShowPuzzle(const PuzzleDigits& digits) {
    ClearClick();
    for (int cell = 0; cell < CellCount; ++cell)
        Cells[cell]->ShowDigit(digits[cell]);
    Engine.ReadCells();
}

void TMain::OpenPuzzleFile(const QString& path) {
    RunCommand([this, &path] {
        if (const std::optional<PuzzleDigits> digits = LoadPuzzle(this, path))
            ShowPuzzle(*digits);
    });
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
    if (const std::optional<PuzzleDigits> digits = PuzzleFromClipboard(this))
        ShowPuzzle(*digits);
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
        RunCommand([this, &dropped] {
            if (const std::optional<PuzzleDigits> digits =
                    PuzzleFromDroppedText(this, dropped.Text))
                ShowPuzzle(*digits);
        });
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
        ComposeMailText(lines, MailTemplates, Engine.EnteredGrid);
        return lines;
    });
}

void TMain::SaveeMailText1Click() {
    Engine.ReadCells();
    SaveeMailText(this, Dialogs, MailTemplates, Engine.EnteredGrid);
}

void TMain::OpenInMailProgram1Click() {
    Engine.ReadCells();
    QByteArrayList lines;
    ComposeMailText(lines, MailTemplates, Engine.EnteredGrid);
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
