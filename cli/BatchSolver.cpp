// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchSolver.h"

#include <cstdint>

namespace {

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Solved:
        return "solved";
    case RunOutcome::Zeros:
        return "zeros";
    case RunOutcome::Duplicates:
        return "duplicates";
    }
    return "";
}

const char* KindName(SolutionKind kind) {
    switch (kind) {
    case SolutionKind::Unique:
        return "unique";
    case SolutionKind::Multiple:
        return "multiple";
    case SolutionKind::None:
        return "none";
    }
    return "";
}

void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

void AppendCells(std::string& out, const PuzzleCells& cells) {
    out.append(cells.data(), cells.size());
    out += ' ';
}

} // namespace

bool GivensRepeat(const PuzzleCells& cells) {
    // One bit per digit for each row, column and block.
    std::uint16_t rows[9] = {}, columns[9] = {}, blocks[9] = {};
    for (int cell = 0; cell < 81; ++cell) {
        if (cells[cell] < '1' || cells[cell] > '9')
            continue;
        const auto bit = static_cast<std::uint16_t>(1u << (cells[cell] - '0'));
        const int row = cell / 9, column = cell % 9, block = row / 3 * 3 + column / 3;
        if ((rows[row] | columns[column] | blocks[block]) & bit)
            return true;
        rows[row] |= bit;
        columns[column] |= bit;
        blocks[block] |= bit;
    }
    return false;
}

void BatchSolver::Solve(const PuzzleCells& cells, std::string& out) {
    switch (Options.Mode) {
    case SolveMode::Run:
        Run(cells, out);
        break;
    case SolveMode::Complete:
        SolveCompletely(cells, out);
        break;
    case SolveMode::Count:
        Count(cells, out);
        break;
    }
}

void BatchSolver::Run(const PuzzleCells& cells, std::string& out) {
    // Each puzzle runs as in a freshly started program.
    Engine.Reset();
    Screen.Cells = cells;
    Screen.Errors.clear();
    const RunResult result = Engine.RunClick();
    AppendCells(out, Screen.Cells);
    out += OutcomeName(result.Outcome);
    out += ' ';
    out += std::to_string(result.Guesses);
    out += '\n';
    if (Options.Messages)
        for (const std::string& error : Screen.Errors) {
            out += "! ";
            AppendEscaped(out, error);
            out += '\n';
        }
}

void BatchSolver::SolveCompletely(const PuzzleCells& cells, std::string& out) {
    if (GivensRepeat(cells)) {
        AppendCells(out, cells);
        out += "duplicates\n";
        return;
    }
    const CompleteResult result = Complete.Solve(cells);
    AppendCells(out, result.Kind == SolutionKind::None ? cells : result.Solution);
    out += KindName(result.Kind);
    out += '\n';
}

void BatchSolver::Count(const PuzzleCells& cells, std::string& out) {
    const std::size_t count = Complete.CountSolutions(cells, Options.CountLimit);
    AppendCells(out, cells);
    out += std::to_string(count);
    if (count >= Options.CountLimit)
        out += '+';
    out += '\n';
}
