// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExplainView.h"

#include "GridView.h"
#include "MainForm.h"
#include "SolverEngine.h"
#include "StepListPanel.h"
#include "StepTexts.h"
#include "Units.h"
#include "WhereItGoesWrong.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Handed to DescribeStep, DescribeHint and DescribeSign as their translator, so the wording they
// build comes out in the user's language. The std::string holds UTF-8, which Text turns back into
// a QString without loss.
std::string TranslateExplanation(const char* text) {
    return QCoreApplication::translate("Explanation", text).toStdString();
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

using Marks = std::array<CellMark, CellCount>;

Marks NoMarks() {
    Marks marks;
    marks.fill(CellMark::None);
    return marks;
}

// The placed cell with its rule's mark, and the unit that forced it tinted:
// for the only digit left, the cell's row, column and block, which hold the
// other eight digits.
void MarkPlacement(Marks& marks, int cell, int unit, CellMark mark) {
    // A negative unit stands for a digit that was the only one left: no single unit forced it, so
    // all the cell's peers are tinted instead.
    for (int other = 0; other < CellCount; ++other)
        if (unit < 0 ? ArePeers(cell, other) : UnitHoldsCell(unit, other))
            marks[other] = CellMark::ForcingUnit;
    // Set after the loop, because the forcing unit holds the placed cell too and the tint would
    // otherwise cover its mark.
    marks[cell] = mark;
}

// Cells not in the set keep the mark they had, so calls can be layered and the last one wins where
// sets overlap.
void MarkCells(Marks& marks, const CellMarks& cells, CellMark mark) {
    for (int cell = 0; cell < CellCount; ++cell)
        if (cells[cell])
            marks[cell] = mark;
}

} // namespace

CellMark MarkOfStep(const SolveStep& step) {
    // Only a placement leaves this switch, so Rule() is asked of placements alone.
    switch (step.Kind) {
    case StepKind::Placement:
        break;
    case StepKind::Guess:
    case StepKind::Back:
        return CellMark::Guess;
    case StepKind::Contradiction:
        return CellMark::Contradiction;
    case StepKind::Sweep:
    case StepKind::RulesStuck:
        return CellMark::None;
    }
    switch (step.Rule()) {
    case PlacementRule::OnlyDigit:
        return CellMark::OnlyDigit;
    case PlacementRule::OnlyPlaceInRow:
        return CellMark::OnlyPlaceInRow;
    case PlacementRule::OnlyPlaceInColumn:
        return CellMark::OnlyPlaceInColumn;
    case PlacementRule::OnlyPlaceInBlock:
        break;
    }
    return CellMark::OnlyPlaceInBlock;
}

ExplainView::ExplainView(TMain& window, GridView& grid, SolverEngine& engine)
    : QObject(&window), Window(window), Grid(grid), Engine(engine),
      StepPanel(new StepListPanel(&window)) {
    window.addDockWidget(Qt::RightDockWidgetArea, StepPanel);
    StepPanel->hide();
    connect(StepPanel, &StepListPanel::StepSelected, this, &ExplainView::MarkStep);
    // textChanged also fires when the program sets a cell's text, so CellEdited hears the writes
    // of the engine, of commands and of Apply Hint as well as typing, and has to tell them apart.
    for (DigitCell* cell : grid.Cells())
        connect(cell, &QLineEdit::textChanged, this, &ExplainView::CellEdited);
}

QString ExplainView::Translated(const char* text) const {
    return QCoreApplication::translate("Explanation", text);
}

// The engine gets its observer last, when the old marks are gone and the record has begun, so no
// callback reaches a record that is not ready.
void ExplainView::BeginRun() {
    Forget();
    Record.Begin();
    StepPanel->ShowLines({});
    Solving = true;
    Engine.Observer = this;
}

void ExplainView::EndRun() {
    // An observer that someone else has set in the meantime is left in place.
    if (Engine.Observer == this)
        Engine.Observer = nullptr;
    Record.Finish();
    Solving = false;
    // Must be cleared before RefreshCandidates below, which would otherwise go on showing the
    // candidates of the last recorded sweep.
    Paused = false;
    ShowMarks(NoMarks());
    StepPanel->ShowMessage({});
    ShowSteps();
    RefreshCandidates();
}

// New or a load during a training pause leaves the engine's candidates
// behind: the candidates follow the cells again.
void ExplainView::Forget() {
    // Without a remembered hint, the next Apply Hint searches afresh.
    LastHint.reset();
    Paused = false;
    ShowMarks(NoMarks());
    StepPanel->ShowMessage({});
    RefreshCandidates();
}

void ExplainView::SweepStarted(const CandidateGrid& grid, int sweep) {
    Record.SweepStarted(grid, sweep);
    if (!Paused)
        return;
    Paused = false;
    ShowMarks(NoMarks());
    StepPanel->ShowMessage({});
}

void ExplainView::DigitPlaced(int cell, int digit, int unit) {
    Record.DigitPlaced(cell, digit, unit);
}

// The training pause follows: the sweep's new digits are marked, the list
// brought up to date and the engine's candidates shown until the next sweep.
void ExplainView::SweepEnded(const CandidateGrid& grid, int count) {
    // Recorded before anything else, since the code below and RefreshCandidates read the sweep's
    // steps, number and candidates back from the record.
    Record.SweepEnded(grid, count);
    if (!Engine.TrainingMode)
        return;
    Paused = true;
    Marks marks = NoMarks();
    const std::vector<SolveStep>& steps = Record.Steps();
    int placed = 0;
    // Marks the steps from the sweep's first placement to the end of the record and counts them on
    // the way: with a start of 5 and 8 steps recorded, steps 5, 6 and 7 are marked and placed ends
    // at 3.
    for (std::size_t i = Record.LastSweepBegin(); i < steps.size(); ++i, ++placed)
        marks[steps[i].Cell] = MarkOfStep(steps[i]);
    ShowMarks(marks);
    ShowSteps();
    StepPanel->ShowMessage(
        Translated(StepText::PauseAfterSweep).arg(Record.CurrentSweep()).arg(placed));
    RefreshCandidates();
}

void ExplainView::GuessMade(int level, int cell, DigitSet candidates, int tries, int digit) {
    Record.GuessMade(level, cell, candidates, tries, digit);
}

void ExplainView::ShowMarks(const Marks& marks) {
    for (int cell = 0; cell < CellCount; ++cell)
        Grid.Cell(cell)->SetMark(marks[cell]);
}

// Makes one line for each recorded step, in order, so a line's number in the panel is the step's
// index that MarkStep expects.
void ExplainView::ShowSteps() {
    QStringList lines;
    for (const SolveStep& step : Record.Steps())
        lines << Text(DescribeStep(step, TranslateExplanation));
    StepPanel->ShowLines(lines);
}

// A sweep's line marks all it placed; a placement its cell and the unit that
// forced it; a guess, a return or a contradiction its cell.
void ExplainView::MarkStep(int index) {
    const std::vector<SolveStep>& steps = Record.Steps();
    // An index outside the record, such as -1, leaves the present marks alone.
    if (index < 0 || index >= int(steps.size()))
        return;
    const SolveStep& step = steps[index];
    Marks marks = NoMarks();
    if (step.Kind == StepKind::Sweep) {
        // The sweep's placements follow its own step directly, and the first step of another kind
        // ends them: for a sweep at 4, placements at 5 to 7 and a guess at 8, three cells are
        // marked.
        for (std::size_t i = index + 1; i < steps.size() && steps[i].Kind == StepKind::Placement;
             ++i)
            marks[steps[i].Cell] = MarkOfStep(steps[i]);
    } else if (step.Kind == StepKind::Placement) {
        MarkPlacement(marks, step.Cell, step.Unit, MarkOfStep(step));
    } else if (step.Cell >= 0) {
        marks[step.Cell] = MarkOfStep(step);
    }
    ShowMarks(marks);
}

void ExplainView::ShowHint() {
    // The cells are kept beside the hint so that ApplyHint can tell whether it still fits the
    // grid.
    HintGrid = Grid.Digits();
    const Hint hint = FindHint(HintGrid);
    LastHint = hint;
    Marks marks = NoMarks();
    switch (hint.Kind) {
    case HintKind::Step:
        // The hint is turned into a placement step so that MarkOfStep gives it the same mark as a
        // step of that rule in the list.
        MarkPlacement(marks, hint.Step.Cell, hint.Step.Unit,
                      MarkOfStep(MakeStep(StepKind::Placement, hint.Step.Cell, hint.Step.Digit,
                                          hint.Step.Unit)));
        break;
    case HintKind::Repeated:
        MarkCells(marks, hint.Marked, CellMark::Repeated);
        break;
    case HintKind::Contradiction:
        MarkCells(marks, SignCells(hint.Sign), CellMark::Contradiction);
        break;
    // Nothing to mark, but ShowMarks still runs below and wipes the marks of an earlier hint.
    case HintKind::Complete:
    case HintKind::Stuck:
        break;
    }
    ShowMarks(marks);
    StepPanel->show();
    StepPanel->ShowMessage(
        Translated(StepText::HintSays).arg(Text(DescribeHint(hint, TranslateExplanation))));
}

void ExplainView::ApplyHint() {
    // A hint found on other cells is stale and is searched again. ShowHint always sets LastHint,
    // so it can be read below.
    if (!LastHint || HintGrid != Grid.Digits())
        ShowHint();
    if (LastHint->Kind != HintKind::Step)
        return;
    // Copied before the cell is written: the change of text can call CellEdited, which may reset
    // LastHint. The message is set after the write for the same reason, as CellEdited may clear
    // it.
    const SingleStep step = LastHint->Step;
    LastHint.reset();
    Grid.Cell(step.Cell)->ShowDigit(step.Digit);
    StepPanel->ShowMessage(
        Translated(StepText::HintApplied)
            .arg(Text(DescribeStep(MakeStep(StepKind::Placement, step.Cell, step.Digit, step.Unit),
                                   TranslateExplanation))));
    RefreshCandidates();
}

std::string ExplainView::ExplainOutcome(const Digits& puzzle, const CompleteResult& result) {
    // Old marks, message and hint go first, whatever the outcome, so the early returns below leave
    // nothing stale behind.
    Forget();
    Marks marks = NoMarks();
    std::string words;
    switch (result.Kind) {
    case SolutionKind::Unique:
        return {};
    case SolutionKind::RepeatedGivens:
        MarkCells(marks, RepeatedCells(puzzle), CellMark::Repeated);
        ShowMarks(marks);
        return {};
    case SolutionKind::Multiple:
        // Marks the cells where the two solutions differ. If no second one is found, words stays
        // empty and the panel shows no message.
        if (const std::optional<Digits> second = SecondSolution(puzzle, result.Solution)) {
            MarkCells(marks, DifferingCells(result.Solution, *second), CellMark::Difference);
            words = TranslateExplanation(StepText::SeveralSolutionsMarked);
        }
        break;
    case SolutionKind::None:
        if (const std::optional<ContradictionFound> found = FindContradiction(puzzle)) {
            // The digits the search added to the puzzle are tinted first, then the cells of the
            // contradiction, which win where both apply.
            MarkCells(marks, DifferingCells(puzzle, found->Grid.Values), CellMark::ForcingUnit);
            MarkCells(marks, SignCells(found->Sign), CellMark::Contradiction);
            const std::string sign = DescribeSign(found->Sign, TranslateExplanation);
            // With no steps the sign is already in the puzzle itself. After 3 steps the other text
            // is used, filled with the sign and "3".
            words = found->Steps == 0
                        ? FillIn(TranslateExplanation(StepText::NoSolutionSign), {sign})
                        : FillIn(TranslateExplanation(StepText::NoSolutionSignAfterSteps),
                                 {sign, std::to_string(found->Steps)});
        } else {
            words = TranslateExplanation(StepText::NoSolutionNoSign);
        }
        break;
    }
    ShowMarks(marks);
    StepPanel->ShowMessage(Text(words));
    return words;
}

void ExplainView::SetCandidatesShown(bool shown) {
    CandidatesOn = shown;
    RefreshCandidates();
}

// The user's edits end the marks; the engine's writes during a run wait for
// its end, so watching costs the run nothing.
void ExplainView::CellEdited() {
    if (Solving)
        return;
    // While a command runs, its cell changes leave the marks and message to the command. The
    // candidates are still refreshed below.
    if (!Window.CommandRunning()) {
        LastHint.reset();
        ShowMarks(NoMarks());
        StepPanel->ShowMessage({});
    }
    // Many changes in a row cost one refresh: a load that alters 30 cells comes here 30 times but
    // queues a single timer, which fires once control is back in the event loop.
    if (CandidatesOn && !RefreshPending) {
        RefreshPending = true;
        QTimer::singleShot(0, this, [this] {
            RefreshPending = false;
            RefreshCandidates();
        });
    }
}

void ExplainView::RefreshCandidates() {
    if (!CandidatesOn) {
        for (DigitCell* cell : Grid.Cells())
            cell->SetCandidates(std::nullopt);
        return;
    }
    // Comes before the pencil grid, because in a training pause the engine's own candidates take
    // precedence over those worked out from the cells.
    if (Paused) {
        const CandidateGrid& engine = Record.LastGrid();
        for (int cell = 0; cell < CellCount; ++cell)
            Grid.Cell(cell)->SetCandidates(engine[cell]);
        return;
    }
    // Worked out from the digits now in the cells. Cells that are not open get no candidates.
    const PencilGrid pencil = PencilGridOf(Grid.Digits());
    for (int cell = 0; cell < CellCount; ++cell)
        Grid.Cell(cell)->SetCandidates(
            pencil.IsOpen(cell) ? std::optional<DigitSet>(pencil.Candidates[cell]) : std::nullopt);
}
