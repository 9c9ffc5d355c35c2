// SPDX-License-Identifier: GPL-3.0-or-later
// gridmere-solve: solves every puzzle line of the given files (standard input
// without files or for "-") as Gridmere's Run command does, or completely, or
// counts the solutions, and prints one result line per puzzle.

#include "Batch.h"
#include "Version.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace {

// Refuse prints this on stderr ahead of its hint to try --help, and --help prints it on stdout
// ahead of Description. It ends in a newline because both put their next text straight after it.
constexpr const char* Usage =
    "usage: gridmere-solve [--messages] [--explain] [--jobs N] [FILE...]\n"
    "       gridmere-solve --complete [--jobs N] [FILE...]\n"
    "       gridmere-solve --any [--jobs N] [FILE...]\n"
    "       gridmere-solve --count [--limit N] [--jobs N] [FILE...]\n";

constexpr const char* Description =
    "Reads puzzle lines (81 cells, 1-9 given, 0 . _ * or - empty, then a blank, tab\n"
    "or # before any rating; # starts a comment line) from the files or standard\n"
    "input, and prints for each puzzle:\n"
    "  (default)   the cells Gridmere's Run command leaves, solved|zeros|duplicates\n"
    "              and the guesses made; --messages adds its message boxes as '! '\n"
    "              lines; --explain puts before it a line 'puzzle <givens>' and\n"
    "              the steps of the solve, one a line, each indented by two spaces\n"
    "  --complete  the solution, unique|multiple|none|duplicates\n"
    "  --any       the first solution found, not checked for a second: the cells\n"
    "              and found, or the givens and none|duplicates\n"
    "  --count     the givens and the number of solutions, up to --limit (1000)\n"
    "  --jobs N    solve on N threads; the output keeps the input's order\n"
    "Exit status: 0 all lines were puzzles, 1 some were invalid, 2 the options were\n"
    "refused, a file could not be read or the output not written.\n";

// What the command line asks for. Files keeps the order given; main turns an empty list into the
// single entry "-", so the solving loop has at least one input.
struct Options {
    SolveOptions Solve;
    unsigned Jobs = 1;
    std::vector<std::string> Files;
};

// Ctrl+C (or a polite kill) ends the run at once, with every result finished
// so far written in order. The signals are taken by a thread of their own,
// which may write as any thread may, rather than by a handler that could
// interrupt a write; so they are blocked first, before any other thread
// starts, and every thread inherits that. A signal ignored by whoever started
// the run (nohup, a background job) stays ignored. The exit status is the
// shell's for the signal.
sigset_t BlockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // With a null new action, sigaction only reads the current one, so asking changes nothing.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Just the signals blocked here, so the waiting thread never takes one that was left ignored.
    return signals;
}

// The thread is detached and outlives this call, so it copies the signal set; batch is held by
// reference and must stay alive as long as a signal may still be handled.
void StopOnSignal(const sigset_t& signals, Batch& batch) {
    std::thread([signals, &batch] {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0)
            return;
        batch.WriteFinished();
        // _Exit runs no destructors or exit handlers, so the run ends without waiting for puzzles
        // still being solved. SIGINT, 2, gives status 130; SIGTERM, 15, gives 143.
        std::_Exit(128 + signal);
    }).detach();
}

enum class CountParse { Ok, NotANumber, TooLarge };

// Takes plain decimal digits only: "-5", "+5", "12x" and "0" are all NotANumber. The check for
// leftover text comes before the one for range, so a number too long for value but followed by a
// letter is NotANumber, not TooLarge. On overflow value keeps what it held.
CountParse ParseCount(std::string_view text, unsigned long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size() || text.empty())
        return CountParse::NotANumber;
    if (error == std::errc::result_out_of_range)
        return CountParse::TooLarge;
    return error == std::errc() && value > 0 ? CountParse::Ok : CountParse::NotANumber;
}

// A usage error: the reason and the usage, exit status 2.
int Refuse(const std::string& reason) {
    std::fprintf(stderr, "gridmere-solve: %s\n%sTry 'gridmere-solve --help' for more.\n",
                 reason.c_str(), Usage);
    return 2;
}

} // namespace

// Runs in two stages: all options are parsed and checked against each other before any file is
// opened, then the files go through one Batch in turn. --help and --version answer as soon as they
// are met, so later arguments are not looked at.
int main(int argc, char** argv) {
    Options options;
    bool endOfOptions = false;
    bool limitGiven = false;
    // Solve.Mode keeps only the last mode given, so these flags remember each one: --count --any
    // adds up to 2 and is refused, while --count --count stays at 1 and passes.
    bool complete = false;
    bool count = false;
    bool any = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Reads the argument after the current option and steps i over it only on success. On
        // failure it has already printed the reason, so the caller just returns 2. A missing
        // argument counts as not a number.
        auto value = [&](unsigned long long& number, unsigned long long largest) {
            const CountParse parsed =
                i + 1 < argc ? ParseCount(argv[i + 1], number) : CountParse::NotANumber;
            if (parsed == CountParse::Ok && number <= largest) {
                ++i;
                return true;
            }
            if (parsed == CountParse::NotANumber)
                Refuse(arg + " needs a positive number");
            else
                Refuse(arg + " takes at most " + std::to_string(largest));
            return false;
        };
        unsigned long long number = 0;
        // A lone "-" is an input, not an option, and stays standard input even after "--". Any
        // other argument after "--" is a file name: "-- --jobs" opens a file called --jobs.
        if (endOfOptions || arg == "-" || arg.empty() || arg[0] != '-') {
            options.Files.push_back(arg);
        } else if (arg == "--") {
            endOfOptions = true;
        } else if (arg == "--messages") {
            options.Solve.Messages = true;
        } else if (arg == "--explain") {
            options.Solve.Explain = true;
        } else if (arg == "--complete") {
            options.Solve.Mode = SolveMode::Complete;
            complete = true;
        } else if (arg == "--any") {
            options.Solve.Mode = SolveMode::Any;
            any = true;
        } else if (arg == "--count") {
            options.Solve.Mode = SolveMode::Count;
            count = true;
        } else if (arg == "--limit") {
            if (!value(number, std::numeric_limits<std::size_t>::max()))
                return 2;
            options.Solve.CountLimit = number;
            limitGiven = true;
        } else if (arg == "--jobs") {
            if (!value(number, std::numeric_limits<unsigned long long>::max()))
                return 2;
            // Capped before the cast: with a 32-bit unsigned, 4294967297 would otherwise become 1
            // thread instead of 256. More than 256 is accepted quietly; only a number that
            // overflows is refused.
            options.Jobs = static_cast<unsigned>(std::min<unsigned long long>(number, 256));
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::fputs(Description, stdout);
            // The text may still sit in the buffer, so the flush is what shows a failed write,
            // such as to a full disk.
            return std::fflush(stdout) == 0 ? 0 : 2;
        } else if (arg == "--version") {
            std::printf("gridmere-solve %s\n", GridmereVersion);
            return std::fflush(stdout) == 0 ? 0 : 2;
        } else {
            return Refuse("unknown option " + arg);
        }
    }
    // Options that would do nothing, or contradict each other, are refused
    // rather than passed over.
    if (complete + count + any > 1)
        return Refuse("use only one of --complete, --any and --count");
    if (limitGiven && !count)
        return Refuse("--limit works only with --count");
    // At most one mode flag is set by now, so the message names the one that was given.
    if (options.Solve.Messages && (complete || count || any))
        return Refuse(std::string("--messages works only with Run's output, not with ") +
                      (complete ? "--complete"
                       : count  ? "--count"
                                : "--any"));
    if (options.Solve.Explain && (complete || count || any))
        return Refuse("--explain explains the Run command only");
    if (options.Files.empty())
        options.Files.push_back("-");

    const sigset_t stopSignals = BlockStopSignals();
    // Declared before batch, so it is destroyed after it.
    Output output;
    Batch batch(options.Solve, options.Jobs, output);
    StopOnSignal(stopSignals, batch);
    int status = 0;
    for (const std::string& file : options.Files) {
        bool readFailed = false;
        bool valid = true;
        if (file == "-") {
            valid = SolveStream(STDIN_FILENO, "<stdin>", batch, readFailed);
        } else if (const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); in >= 0) {
            // The descriptor stays main's to close once the stream has been read; standard input
            // is left open.
            valid = SolveStream(in, file, batch, readFailed);
            ::close(in);
        } else {
            batch.Report("gridmere-solve: cannot read " + file + ": " + std::strerror(errno) +
                         "\n");
            readFailed = true;
        }
        // Stops reading further files once the batch is no longer good. A file that could not be
        // read does not end the loop.
        if (!batch.Ok())
            break;
        // The worst status wins in either order: an invalid line gives 1 only while status is 0,
        // and an unreadable file raises it to 2 for good.
        if (readFailed)
            status = 2;
        else if (!valid && status == 0)
            status = 1;
    }
    // The last results are written before the status is chosen, and a failure there gives 2 even
    // if every line was a puzzle.
    return batch.WriteFinished() ? status : 2;
}
