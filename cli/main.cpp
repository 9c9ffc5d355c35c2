// SPDX-License-Identifier: GPL-3.0-or-later
// gridmere-solve: solves every puzzle line of the given files (standard input
// without files or for "-") as Gridmere's Run command does, or completely, or
// counts the solutions, and prints one result line per puzzle.

#include "BatchSolver.h"
#include "LineReader.h"
#include "PuzzleLine.h"
#include "Version.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: gridmere-solve [--messages] [--jobs N] [FILE...]\n"
    "       gridmere-solve --complete [--jobs N] [FILE...]\n"
    "       gridmere-solve --count [--limit N] [--jobs N] [FILE...]\n"
    "Reads puzzle lines (81 cells, 1-9 given, 0, . or _ empty; # starts a comment)\n"
    "from the files or standard input, and prints for each puzzle:\n"
    "  (default)   the cells Gridmere's Run command leaves, solved|zeros|duplicates\n"
    "              and the guesses made; --messages adds its message boxes as '! '\n"
    "              lines\n"
    "  --complete  the solution, unique|multiple|none|duplicates\n"
    "  --count     the givens and the number of solutions, up to --limit (1000)\n"
    "  --jobs N    solve on N threads; the output keeps the input's order\n"
    "Exit status: 0 all lines were puzzles, 1 some were invalid, 2 a file could not\n"
    "be read or the output not written.\n";

struct Options {
    SolveOptions Solve;
    unsigned Jobs = 1;
    std::vector<std::string> Files;
};

// Output and error text, written in large pieces; every write is checked.
class Output {
public:
    std::string Text;
    std::string Errors;

    // Writes what has gathered once it is large; false when a write failed.
    bool FlushIfLarge() {
        return Text.size() < (1 << 16) && Errors.size() < (1 << 14) ? Ok : Flush();
    }

    bool Flush() {
        if (!Errors.empty()) {
            std::fwrite(Errors.data(), 1, Errors.size(), stderr);
            Errors.clear();
        }
        if (!Text.empty() && Ok) {
            errno = 0;
            if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size())
                Fail();
            Text.clear();
        }
        return Ok;
    }

    // The final flush of the standard output, which the buffered writes may
    // only now have reached.
    bool Finish() {
        Flush();
        errno = 0;
        if (Ok && (std::fflush(stdout) != 0 || std::ferror(stdout)))
            Fail();
        std::fflush(stderr);
        return Ok;
    }

    bool Ok = true;

private:
    void Fail() {
        const int error = errno != 0 ? errno : EIO;
        Ok = false;
        std::fprintf(stderr, "gridmere-solve: cannot write output: %s\n", std::strerror(error));
    }
};

// One line of input in a batch: a puzzle to solve, or an error to report in
// its place in the output order.
struct Item {
    Digits Cells{};
    std::string Error; // empty for a puzzle
    std::string Result;
};

class Batch {
public:
    Batch(const Options& options) : Jobs(options.Jobs) {
        for (unsigned i = 0; i < Jobs; ++i)
            Solvers.push_back(std::make_unique<BatchSolver>(options.Solve));
    }

    static constexpr std::size_t Size = 4096;
    std::vector<Item> Items;

    // Solves the puzzles among the items, on the threads, and writes every
    // item's result or error in order.
    bool Finish(Output& output) {
        if (Jobs == 1 || Items.size() < 2 * Jobs) {
            SolveRange(*Solvers[0], 0, Items.size());
        } else {
            std::vector<std::thread> threads;
            const std::size_t share = (Items.size() + Jobs - 1) / Jobs;
            for (unsigned t = 0; t < Jobs; ++t) {
                const std::size_t begin = t * share;
                const std::size_t end = std::min(Items.size(), begin + share);
                if (begin < end)
                    threads.emplace_back(
                        [this, t, begin, end] { SolveRange(*Solvers[t], begin, end); });
            }
            for (std::thread& thread : threads)
                thread.join();
        }
        for (Item& item : Items) {
            if (item.Error.empty()) {
                output.Text += item.Result;
            } else {
                // An error stays in its place among the results; a run of
                // errors is written in one piece.
                if (!output.Text.empty() && !output.Flush())
                    break;
                output.Errors += item.Error;
            }
            if (!output.FlushIfLarge())
                break;
        }
        Items.clear();
        return output.Ok;
    }

private:
    void SolveRange(BatchSolver& solver, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            Item& item = Items[i];
            item.Result.clear();
            if (item.Error.empty())
                solver.Solve(item.Cells, item.Result);
        }
    }

    unsigned Jobs;
    std::vector<std::unique_ptr<BatchSolver>> Solvers;
};

// Solves every line of the stream. Returns false when a line was invalid;
// a read error is reported and sets readFailed.
bool SolveStream(std::FILE* in, const std::string& name, Batch& batch, Output& output,
                 bool& readFailed) {
    LineReader reader(in);
    bool allValid = true;
    std::string line;
    for (long number = 1;; ++number) {
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::Error) {
            batch.Finish(output);
            output.Errors += "gridmere-solve: cannot read " + name + ": " +
                             std::strerror(reader.ErrorNumber()) + "\n";
            readFailed = true;
            break;
        }
        std::string error;
        Digits cells{};
        if (status == LineReader::Status::TooLong) {
            error = "line longer than " + std::to_string(LineReader::MaxLineLength) + " bytes";
        } else {
            ParsedLine parsed = ParsePuzzleLine(line);
            if (parsed.Kind == LineKind::Skip)
                continue;
            if (parsed.Kind == LineKind::Invalid)
                error = std::move(parsed.Reason);
            cells = parsed.Digits;
        }
        if (!error.empty()) {
            allValid = false;
            error = name + ":" + std::to_string(number) + ": " + error + "\n";
        }
        batch.Items.push_back(Item{cells, std::move(error), {}});
        if (batch.Items.size() == Batch::Size && !batch.Finish(output))
            break;
    }
    batch.Finish(output);
    return allValid;
}

bool ParseCount(std::string_view text, unsigned long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](unsigned long long& number) {
            if (i + 1 < argc && ParseCount(argv[i + 1], number)) {
                ++i;
                return true;
            }
            std::fprintf(stderr, "gridmere-solve: %s needs a positive number\n%s", arg.c_str(),
                         Usage);
            return false;
        };
        unsigned long long number = 0;
        if (endOfOptions || arg == "-" || arg.empty() || arg[0] != '-') {
            options.Files.push_back(arg);
        } else if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--messages") {
            options.Solve.Messages = true;
        } else if (arg == "--complete") {
            options.Solve.Mode = SolveMode::Complete;
        } else if (arg == "--count") {
            options.Solve.Mode = SolveMode::Count;
        } else if (arg == "--limit") {
            if (!value(number))
                return 2;
            options.Solve.CountLimit = number;
        } else if (arg == "--jobs") {
            if (!value(number))
                return 2;
            options.Jobs = static_cast<unsigned>(std::min<unsigned long long>(number, 256));
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 2;
        } else if (arg == "--version") {
            std::printf("gridmere-solve %s\n", GridmereVersion);
            return std::fflush(stdout) == 0 ? 0 : 2;
        } else {
            std::fprintf(stderr, "gridmere-solve: unknown option %s\n%s", arg.c_str(), Usage);
            return 2;
        }
    }
    if (options.Files.empty())
        options.Files.push_back("-");

    Output output;
    Batch batch(options);
    int status = 0;
    for (const std::string& file : options.Files) {
        bool readFailed = false;
        bool valid = true;
        if (file == "-") {
            valid = SolveStream(stdin, "<stdin>", batch, output, readFailed);
        } else if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
            valid = SolveStream(in, file, batch, output, readFailed);
            std::fclose(in);
        } else {
            output.Flush();
            output.Errors +=
                "gridmere-solve: cannot read " + file + ": " + std::strerror(errno) + "\n";
            readFailed = true;
        }
        if (!output.Ok)
            break;
        if (readFailed)
            status = 2;
        else if (!valid && status == 0)
            status = 1;
    }
    return output.Finish() ? status : 2;
}
