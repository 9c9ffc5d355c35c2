// SPDX-License-Identifier: GPL-3.0-or-later
// gridmere-solve on any input: the lines read through its bounded reader and
// parsed, every puzzle solved by the Run command, by the complete solver and
// by counting. A grid reported solved must solve its puzzle, the Run command
// must stay near its guess budget, and the answers must agree.

#include "BatchSolver.h"
#include "DigitsText.h"
#include "FuzzCheck.h"
#include "LineReader.h"
#include "PuzzleLine.h"
#include "SolutionCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A result line: the 81 cells, a blank, then the words after them.
struct Result {
    Digits Cells{};
    std::string Words;
};

Result Split(const std::string& out) {
    FUZZ_CHECK(out.size() > 82 && out[81] == ' ');
    Result result;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = CharDigit(static_cast<unsigned char>(out[cell]));
        FUZZ_CHECK(digit >= 0);
        result.Cells[cell] = static_cast<std::uint8_t>(digit);
    }
    result.Words = out.substr(82, out.find('\n') - 82);
    return result;
}

bool HasZero(const Digits& cells) {
    return std::find(cells.begin(), cells.end(), 0) != cells.end();
}

// True when a digit is given twice in a row, column or block: checked here,
// apart from both solvers.
bool GivensRepeat(const Digits& cells) {
    // One bit per digit for each row, column and block.
    std::uint16_t rows[9] = {}, columns[9] = {}, blocks[9] = {};
    for (int cell = 0; cell < CellCount; ++cell) {
        if (cells[cell] == 0)
            continue;
        const auto bit = static_cast<std::uint16_t>(1u << cells[cell]);
        const int row = cell / 9, column = cell % 9, block = row / 3 * 3 + column / 3;
        if ((rows[row] | columns[column] | blocks[block]) & bit)
            return true;
        rows[row] |= bit;
        columns[column] |= bit;
        blocks[block] |= bit;
    }
    return false;
}

bool IsSolution(const Digits& solution, const Digits& puzzle) {
    const ::testing::AssertionResult check = IsSolutionOf(solution, puzzle);
    if (!check)
        std::fprintf(stderr, "%s\n", check.message());
    return bool(check);
}

void Solve(const Digits& puzzle) {
    static BatchSolver run({SolveMode::Run});
    static BatchSolver complete({SolveMode::Complete});
    static BatchSolver count({SolveMode::Count, false, 2});
    const bool repeats = GivensRepeat(puzzle);

    std::string out;
    run.Solve(puzzle, out);
    const Result ran = Split(out);
    // "<outcome> <guesses>"; a digit that fails at once is retried without a
    // look at the budget, at most 8 times for the 9 digits of a cell.
    const std::size_t blank = ran.Words.find(' ');
    const std::string outcome = ran.Words.substr(0, blank);
    const int guesses = std::stoi(ran.Words.substr(blank + 1));
    FUZZ_CHECK(guesses >= 0 && guesses <= GuessBudget + 8);
    FUZZ_CHECK((outcome == "duplicates") == repeats);
    if (outcome == "duplicates")
        FUZZ_CHECK(ran.Cells == puzzle && guesses == 0);
    else if (outcome == "solved")
        FUZZ_CHECK(IsSolution(ran.Cells, puzzle));
    else
        FUZZ_CHECK(outcome == "zeros" && HasZero(ran.Cells));

    out.clear();
    complete.Solve(puzzle, out);
    const Result completed = Split(out);
    const std::string& kind = completed.Words;
    FUZZ_CHECK((kind == "duplicates") == repeats);
    if (kind == "unique" || kind == "multiple")
        FUZZ_CHECK(IsSolution(completed.Cells, puzzle));
    else
        FUZZ_CHECK((kind == "none" || kind == "duplicates") && completed.Cells == puzzle);
    if (outcome == "solved") {
        FUZZ_CHECK(kind == "unique" || kind == "multiple");
        if (kind == "unique")
            FUZZ_CHECK(ran.Cells == completed.Cells);
    }

    out.clear();
    count.Solve(puzzle, out);
    const std::string& counted = Split(out).Words;
    FUZZ_CHECK(counted == (kind == "unique" ? "1" : kind == "multiple" ? "2+" : "0"));

    static CompleteSolver any;
    const std::optional<Digits> found = any.FindAnySolution(puzzle);
    FUZZ_CHECK(found.has_value() == (counted != "0"));
    if (found)
        FUZZ_CHECK(IsSolution(*found, puzzle));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The reader reads a descriptor: the input in a file in memory.
    const int file = memfd_create("lines", MFD_CLOEXEC);
    FUZZ_CHECK(file >= 0);
    FUZZ_CHECK(write(file, data, size) == static_cast<ssize_t>(size));
    FUZZ_CHECK(lseek(file, 0, SEEK_SET) == 0);
    LineReader reader(file);
    std::string line;
    for (;;) {
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End)
            break;
        FUZZ_CHECK(status != LineReader::Status::Error);
        if (status == LineReader::Status::TooLong) {
            FUZZ_CHECK(line.empty());
            continue;
        }
        FUZZ_CHECK(line.size() <= LineReader::MaxLineLength);
        FUZZ_CHECK(line.find('\n') == std::string::npos);

        const ParsedLine parsed = ParsePuzzleLine(line);
        if (parsed.Kind == LineKind::Invalid)
            FUZZ_CHECK(!parsed.Reason.empty());
        if (parsed.Kind != LineKind::Puzzle)
            continue;
        for (const int cell : parsed.Digits)
            FUZZ_CHECK(cell >= 0 && cell <= 9);
        Solve(parsed.Digits);
    }
    close(file);
    return 0;
}
