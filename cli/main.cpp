// SPDX-License-Identifier: GPL-3.0-or-later
// gridmere-solve: solves every puzzle line of the given files (standard input
// without files or for "-") as Gridmere's Run command does, or completely, or
// counts the solutions, and prints one result line per puzzle.

#include "BatchSolver.h"
#include "LineReader.h"
#include "PuzzleLine.h"
#include "Version.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
            std::fflush(stderr);
            Errors.clear();
        }
        if (!Text.empty() && Ok) {
            errno = 0;
            if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size() ||
                std::fflush(stdout) != 0)
                Fail();
            Text.clear();
        }
        return Ok;
    }

    // An error line between the results before and after it, also when both
    // streams go to one file.
    bool WriteError(const std::string& error) {
        Flush();
        Errors += error;
        return Flush();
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

// The report of an input line that is no puzzle: "file:line: reason".
std::string LineError(const std::string& source, long number, const std::string& reason) {
    return source + ":" + std::to_string(number) + ": " + reason + "\n";
}

const std::string TooLongReason =
    "line longer than " + std::to_string(LineReader::MaxLineLength) + " bytes";

// One line of input in a batch, read by the main thread and parsed by the
// thread that solves it, so that the main thread spends little on a line.
// Its result, or an error to report in its place in the output order.
struct Item {
    std::string Line;
    long Number = 0;
    const std::string* Source = nullptr; // the file's name, for an error
    std::string Error;                   // empty for a puzzle, a skipped line or one still due
    std::string Result;                  // empty for a skipped line
    std::atomic<bool> Done = false; // Error or Result is complete; set by the thread that solved it
};

// Lines read ahead and solved together, on as many threads as asked. Each
// result is written as soon as it and every line before it are done, in
// input order; an error line stands in its place among them. The threads
// take the lines a few at a time, so they finish in about the order read.
// With more than one thread, the next batch is read while the other threads
// solve this one: two sets of lines take turns. A large regular file is
// shared out in stretches instead (SolveStretches).
class Batch {
public:
    Batch(const Options& options, Output& output) : Jobs(options.Jobs), Out(output) {
        for (unsigned i = 0; i < Jobs; ++i)
            Solvers.push_back(std::make_unique<BatchSolver>(options.Solve));
        for (unsigned t = 1; t < Jobs; ++t)
            Helpers.emplace_back([this, t] { Help(*Solvers[t]); });
        Flusher = std::thread([this] { FlushNow(); });
    }

    ~Batch() {
        Complete();
        {
            std::lock_guard lock(Handover);
            Quitting = true;
        }
        BatchReady.notify_all();
        for (std::thread& helper : Helpers)
            helper.join();
        {
            std::lock_guard lock(Writing);
            Stopping = true;
        }
        FlusherWake.notify_one();
        Flusher.join();
    }

    static constexpr std::size_t Size = 4096;

    // Adds a line to the next batch; a line too long to read comes with its
    // error. No other thread looks at the next batch until it is solved, so
    // it takes no lock.
    void Add(std::string& line, long number, const std::string& source, std::string error) {
        // Made as the lines come: a megabyte of them up front was a quarter
        // of the start-up time, in page faults, of a run on one puzzle.
        if (Added == Reading->size())
            Reading->emplace_back();
        Item& item = (*Reading)[Added];
        item.Line.swap(line);
        item.Number = number;
        item.Source = &source;
        item.Error = std::move(error);
        item.Result.clear();
        if (!item.Error.empty())
            SawInvalid = true;
        item.Done.store(!item.Error.empty(), std::memory_order_release);
        ++Added;
    }

    // Whether a line was invalid since the last call.
    bool TakeInvalid() { return SawInvalid.exchange(false); }

    // Whether a file is better solved in stretches (SolveStretches): with
    // more than one thread, a regular file long enough to share out.
    bool TakesInStretches(int in, off_t& from, off_t& end) const {
        struct stat status {};
        if (Jobs == 1 || ::fstat(in, &status) != 0 || !S_ISREG(status.st_mode))
            return false;
        from = ::lseek(in, 0, SEEK_CUR);
        end = status.st_size;
        return from >= 0 && end - from >= static_cast<off_t>(Jobs) * 4 * MinStretch;
    }

    // Solves the lines of a regular file from byte from on, each thread a
    // stretch of the file at a time: it reads the stretch itself, solves its
    // lines and writes their results once every stretch before it is
    // written. No line or result passes from one processor to another:
    // handing them over one by one cost two threads a twentieth of their
    // time. An error line stands in its place as ever, and a read error ends
    // the file after the results before it. Sets readFailed on a read error.
    void SolveStretches(int in, const std::string& name, off_t from, off_t end, bool& readFailed) {
        Finish();
        {
            std::lock_guard lock(Writing);
            File = {in, &name, from, end};
            // Some 32 stretches a thread, so that the last ones leave
            // little to wait for, and none so small that taking turns costs.
            StretchBytes = std::clamp<off_t>((end - from) / (Jobs * 32), MinStretch, MaxStretch);
            NextStretch = 0;
            WriteIndex = 0;
            LinesBefore = 0;
            StopStretches = false;
            StretchReadFailed = false;
        }
        std::vector<std::thread> threads;
        for (unsigned t = 1; t < Jobs; ++t)
            threads.emplace_back([this, t] { WorkOnStretches(t); });
        WorkOnStretches(0);
        for (std::thread& thread : threads)
            thread.join();
        std::lock_guard lock(Writing);
        File.Name = nullptr;
        // A run stopped early leaves stretches that were never written.
        for (Stretch& stretch : Stretches) {
            std::lock_guard own(stretch.Lock);
            stretch.Index = -1;
        }
        readFailed = StretchReadFailed;
        // As a reader of standard input would leave it.
        ::lseek(in, 0, SEEK_END);
    }

    // One thread solves the lines read as soon as the reader holds no other
    // whole line, so a file's lines are solved a buffer at a time. More
    // threads take lines in full batches while the source keeps up, and the
    // lines read so far once it would keep the next one waiting. Either way
    // a slow source of lines, a pipe or a terminal, gets its results at once.
    bool ReadyToSolve(const LineReader& reader) const {
        return Added == Size || (Jobs == 1 ? !reader.HasLine() : reader.WouldWait());
    }

    // Hands the lines read over to be solved. One thread solves them at
    // once. More threads first finish the batch before, this one taking its
    // share, then start on these lines while this one reads on. False once
    // the output cannot be written.
    bool Solve() {
        if (Jobs == 1)
            return Finish();
        if (!Complete())
            return false;
        Start();
        return true;
    }

    // Solves every line read and writes what is left of them; false once
    // the output cannot be written.
    bool Finish() {
        if (!Complete())
            return false;
        if (Added == 0)
            return true;
        Start();
        return Complete();
    }

    // An error of the run itself (a file that cannot be read), after every
    // result before it.
    void Report(const std::string& error) {
        std::lock_guard lock(Writing);
        WriteDone();
        Out.WriteError(error);
    }

    bool Ok() {
        std::lock_guard lock(Writing);
        return Out.Ok;
    }

    // Writes every result that is done, in order, and the rest of the
    // output: at the end, or what an interrupted run leaves behind. Safe from
    // another thread at any time. False when the output could not be written.
    bool WriteFinished() {
        std::lock_guard lock(Writing);
        WriteDone();
        WriteHeadStretch();
        return Out.Finish();
    }

private:
    // Makes the lines read the batch being solved, and starts the other
    // threads on it.
    void Start() {
        {
            std::lock_guard lock(Writing);
            std::swap(Solving, Reading);
            Count = Added;
        }
        Added = 0;
        Next.store(0);
        // The helpers take every line of a short batch: this thread goes
        // back to reading, and may wait there.
        {
            std::lock_guard lock(Handover);
            HelpersBusy = Jobs - 1;
            ++Generation;
        }
        BatchReady.notify_all();
        Started = true;
    }

    // A helper thread's life: each batch as it starts, until the run ends.
    void Help(BatchSolver& solver) {
        for (unsigned long done = 0;; ++done) {
            if (!AwaitBatch(done))
                return;
            Work(solver);
            std::lock_guard lock(Handover);
            if (--HelpersBusy == 0)
                HelpersDone.notify_one();
        }
    }

    // Waits until the batch after the done-th has started; false once the
    // run ends.
    bool AwaitBatch(unsigned long done) {
        const auto started = [&] { return Generation > done || Quitting; };
        if (!SpinUntil(started)) {
            std::unique_lock lock(Handover);
            BatchReady.wait(lock, started);
        }
        return !Quitting;
    }

    // Whether ready() became true within a fraction of a millisecond. The
    // next batch mostly starts, and the helpers mostly finish, within
    // microseconds: a short spin keeps the threads on their processors,
    // where a sleep would leave one idle and cost a wake-up a batch. With
    // more threads than processors, a spinning thread would only keep
    // another from its work.
    template <typename Ready> bool SpinUntil(Ready ready) const {
        if (!Spin)
            return ready();
        const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        do {
            for (int i = 0; i < 64; ++i) {
                if (ready())
                    return true;
                std::this_thread::yield();
            }
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // Takes this thread's share of the batch being solved, waits for the
    // others and writes what is left of it.
    bool Complete() {
        if (!Started)
            return true;
        ReaderSolving = true;
        Work(*Solvers[0]);
        ReaderSolving = false;
        const auto helped = [this] { return HelpersBusy == 0; };
        if (!SpinUntil(helped)) {
            std::unique_lock lock(Handover);
            HelpersDone.wait(lock, helped);
        }
        Started = false;
        std::lock_guard lock(Writing);
        WriteDone();
        Count = 0;
        Written = 0;
        return Out.Ok;
    }

    void Work(BatchSolver& solver) {
        // A few lines at a time: taking them one by one, the threads would
        // spend a tenth of an easy run passing the counter and the lock
        // between them. A few, so that the lines still finish in about the
        // order read and no thread is left with a long tail at the end.
        const std::size_t chunk = std::clamp<std::size_t>(Count / (Jobs * 64), 1, 32);
        const bool reader = &solver == Solvers[0].get();
        for (std::size_t first; (first = Next.fetch_add(chunk)) < Count;) {
            for (std::size_t i = first; i < std::min(first + chunk, Count); ++i)
                SolveLine(solver, (*Solving)[i]);
            // One thread writes at a time; the others go on solving. While
            // the reading thread solves too, it alone writes, so that the
            // output stays in one processor's cache. With chunks of 32
            // lines rather than 16, this saved two threads a twentieth of
            // an easy run's time.
            if (!reader && ReaderSolving)
                continue;
            if (std::unique_lock lock(Writing, std::try_to_lock); lock) {
                WriteDone();
                Out.FlushIfLarge();
            }
        }
    }

    void SolveLine(BatchSolver& solver, Item& item) {
        if (!item.Error.empty())
            return;
        const ParsedLine parsed = ParsePuzzleLine(item.Line);
        if (parsed.Kind == LineKind::Invalid) {
            item.Error = LineError(*item.Source, item.Number, parsed.Reason);
            SawInvalid = true;
        } else if (parsed.Kind == LineKind::Puzzle) {
            solver.Solve(parsed.Digits, item.Result);
        }
        item.Done.store(true, std::memory_order_release);
    }

    // Moves the results done since the last call into the output, in order.
    void WriteDone() {
        for (;
             Written < Count && (*Solving)[Written].Done.load(std::memory_order_acquire) && Out.Ok;
             ++Written) {
            Item& item = (*Solving)[Written];
            if (item.Error.empty())
                Out.Text += item.Result;
            else
                Out.WriteError(item.Error);
        }
    }

    // Every 50 ms the results done are written, so that a slow line holds
    // back neither those before it nor their writing, while a fast run still
    // writes in large pieces.
    void FlushNow() {
        std::unique_lock lock(Writing);
        while (!Stopping) {
            FlusherWake.wait_for(lock, std::chrono::milliseconds(50));
            WriteDone();
            WriteHeadStretch();
            Out.Flush();
        }
    }

    // A thread's stretch of a file: its lines' results and error lines, in
    // order, as they are done.
    struct Stretch {
        struct Error {
            std::size_t At; // where in Text it stands
            long Line;      // the line's number in the stretch, from 1
            std::string Reason;
        };
        std::mutex Lock; // the fields below change with it held
        long Index = -1; // which stretch of the file, -1 for none
        std::string Text;
        std::vector<Error> Errors;
        long Lines = 0;
        std::size_t TextWritten = 0;
        std::size_t ErrorsWritten = 0;
    };

    void WorkOnStretches(unsigned t) {
        BatchSolver& solver = *Solvers[t];
        Stretch& stretch = Stretches[t];
        std::string line;
        std::string result;
        for (;;) {
            const long index = NextStretch.fetch_add(1);
            const off_t start = File.From + index * StretchBytes;
            if (start >= File.End || StopStretches)
                return;
            // The last stretch reads on to the end, also of a file that grew.
            const off_t end = start + StretchBytes >= File.End ? std::numeric_limits<off_t>::max()
                                                               : start + StretchBytes;
            {
                std::lock_guard lock(stretch.Lock);
                stretch.Index = index;
                stretch.Text.clear();
                stretch.Errors.clear();
                stretch.Lines = 0;
                stretch.TextWritten = 0;
                stretch.ErrorsWritten = 0;
            }
            // A stretch has the lines that begin in it.
            const off_t first =
                start == File.From ? start : LineReader::FirstLineStart(File.Fd, start, end);
            const int firstError = first < 0 ? errno : 0;
            LineReader reader(File.Fd, std::max<off_t>(first, 0));
            LineReader::Status status =
                first < 0 ? LineReader::Status::Error : LineReader::Status::Line;
            while (status != LineReader::Status::Error && reader.Position() < end &&
                   !StopStretches.load(std::memory_order_relaxed)) {
                status = reader.Next(line);
                if (status == LineReader::Status::End || status == LineReader::Status::Error)
                    break;
                result.clear();
                std::string reason;
                if (status == LineReader::Status::TooLong) {
                    reason = TooLongReason;
                } else if (const ParsedLine parsed = ParsePuzzleLine(line);
                           parsed.Kind == LineKind::Invalid) {
                    reason = parsed.Reason;
                } else if (parsed.Kind == LineKind::Puzzle) {
                    solver.Solve(parsed.Digits, result);
                }
                std::lock_guard lock(stretch.Lock);
                ++stretch.Lines;
                if (reason.empty()) {
                    stretch.Text += result;
                } else {
                    stretch.Errors.push_back(
                        {stretch.Text.size(), stretch.Lines, std::move(reason)});
                    SawInvalid = true;
                }
            }
            std::unique_lock lock(Writing);
            StretchTurn.wait(lock, [&] { return WriteIndex == index || StopStretches; });
            if (StopStretches)
                return;
            WriteStretch(stretch);
            if (status == LineReader::Status::Error) {
                Out.WriteError("gridmere-solve: cannot read " + *File.Name + ": " +
                               std::strerror(first < 0 ? firstError : reader.ErrorNumber()) + "\n");
                StretchReadFailed = true;
            }
            LinesBefore += stretch.Lines;
            {
                std::lock_guard own(stretch.Lock);
                stretch.Index = -1;
            }
            ++WriteIndex;
            if (!Out.FlushIfLarge() || StretchReadFailed)
                StopStretches = true;
            StretchTurn.notify_all();
        }
    }

    // Moves what is done of a stretch into the output: its turn has come.
    // Writing is held.
    void WriteStretch(Stretch& stretch) {
        std::lock_guard lock(stretch.Lock);
        for (; stretch.ErrorsWritten < stretch.Errors.size() && Out.Ok; ++stretch.ErrorsWritten) {
            const Stretch::Error& error = stretch.Errors[stretch.ErrorsWritten];
            Out.Text.append(stretch.Text, stretch.TextWritten, error.At - stretch.TextWritten);
            stretch.TextWritten = error.At;
            Out.WriteError(LineError(*File.Name, LinesBefore + error.Line, error.Reason));
        }
        Out.Text.append(stretch.Text, stretch.TextWritten);
        stretch.TextWritten = stretch.Text.size();
    }

    // What is done of the stretch whose turn it is, so that a slow line
    // holds back neither the lines before it nor their writing. Writing is
    // held.
    void WriteHeadStretch() {
        if (!File.Name)
            return;
        for (unsigned t = 0; t < Jobs; ++t) {
            Stretch& stretch = Stretches[t];
            bool head = false;
            {
                std::lock_guard lock(stretch.Lock);
                head = stretch.Index == WriteIndex;
            }
            if (head)
                WriteStretch(stretch);
        }
    }

    // A stretch takes from 64 KiB to 256 KiB, some 800 to 3,000 puzzles:
    // its results wait in memory for their turn.
    static constexpr off_t MinStretch = 1 << 16;
    static constexpr off_t MaxStretch = 1 << 18;

    unsigned Jobs;
    std::vector<std::unique_ptr<BatchSolver>> Solvers;
    // Deques: an item stays where it is as more are added.
    std::deque<Item> Lines[2];
    std::deque<Item>* Solving = &Lines[0]; // the first Count are the batch being solved
    std::deque<Item>* Reading = &Lines[1]; // the first Added are the next batch
    Output& Out;
    std::size_t Count = 0;
    std::size_t Added = 0;            // the reading thread's own
    bool Started = false;             // a batch is being solved; the reading thread's own
    std::vector<std::thread> Helpers; // Jobs - 1 of them, for the whole run
    const bool Spin = Jobs <= std::thread::hardware_concurrency();
    // Generation, HelpersBusy and Quitting change with Handover held, so that
    // a thread that waits for them misses no change; a spin reads them alone.
    std::mutex Handover;
    std::condition_variable BatchReady;
    std::condition_variable HelpersDone;
    std::atomic<unsigned long> Generation = 0; // the batches started
    std::atomic<unsigned> HelpersBusy = 0;     // helpers not yet through the batch being solved
    std::atomic<bool> Quitting = false;
    std::atomic<bool> ReaderSolving = false; // the reading thread takes its share of a batch
    std::atomic<std::size_t> Next = 0;
    std::atomic<bool> SawInvalid = false;
    std::size_t Written = 0; // the lines before this one are in the output
    std::mutex Writing;      // guards Solving, Count, Written, Stopping and the output
    bool Stopping = false;
    std::condition_variable FlusherWake;
    std::thread Flusher;

    // The file being solved in stretches; Name is null when none is.
    struct {
        int Fd = -1;
        const std::string* Name = nullptr;
        off_t From = 0;
        off_t End = 0;
    } File;
    off_t StretchBytes = MinStretch;
    std::deque<Stretch> Stretches = std::deque<Stretch>(Jobs);
    std::atomic<long> NextStretch = 0;
    long WriteIndex = 0;  // the stretch whose turn it is to be written; with Writing held
    long LinesBefore = 0; // the lines of the stretches written; with Writing held
    std::atomic<bool> StopStretches = false; // set with Writing held
    bool StretchReadFailed = false;          // with Writing held
    std::condition_variable StretchTurn;
};

// Solves every line of the stream. Returns false when a line was invalid;
// a read error is reported and sets readFailed.
bool SolveStream(int in, const std::string& name, Batch& batch, bool& readFailed) {
    if (off_t from = 0, end = 0; batch.TakesInStretches(in, from, end)) {
        batch.SolveStretches(in, name, from, end, readFailed);
        return !batch.TakeInvalid();
    }
    LineReader reader(in);
    std::string line;
    for (long number = 1;; ++number) {
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::Error) {
            batch.Finish();
            batch.Report("gridmere-solve: cannot read " + name + ": " +
                         std::strerror(reader.ErrorNumber()) + "\n");
            readFailed = true;
            break;
        }
        std::string error;
        if (status == LineReader::Status::TooLong)
            error = LineError(name, number, TooLongReason);
        batch.Add(line, number, name, std::move(error));
        if (batch.ReadyToSolve(reader) && !batch.Solve())
            break;
    }
    batch.Finish();
    return !batch.TakeInvalid();
}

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
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

void StopOnSignal(const sigset_t& signals, Batch& batch) {
    std::thread([signals, &batch] {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0)
            return;
        batch.WriteFinished();
        std::_Exit(128 + signal);
    }).detach();
}

enum class CountParse { Ok, NotANumber, TooLarge };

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

int main(int argc, char** argv) {
    Options options;
    bool endOfOptions = false;
    bool limitGiven = false;
    bool complete = false;
    bool count = false;
    bool any = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
            options.Jobs = static_cast<unsigned>(std::min<unsigned long long>(number, 256));
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::fputs(Description, stdout);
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
    Output output;
    Batch batch(options, output);
    StopOnSignal(stopSignals, batch);
    int status = 0;
    for (const std::string& file : options.Files) {
        bool readFailed = false;
        bool valid = true;
        if (file == "-") {
            valid = SolveStream(STDIN_FILENO, "<stdin>", batch, readFailed);
        } else if (const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); in >= 0) {
            valid = SolveStream(in, file, batch, readFailed);
            ::close(in);
        } else {
            batch.Report("gridmere-solve: cannot read " + file + ": " + std::strerror(errno) +
                         "\n");
            readFailed = true;
        }
        if (!batch.Ok())
            break;
        if (readFailed)
            status = 2;
        else if (!valid && status == 0)
            status = 1;
    }
    return batch.WriteFinished() ? status : 2;
}
