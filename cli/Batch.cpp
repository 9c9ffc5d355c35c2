// SPDX-License-Identifier: GPL-3.0-or-later
#include "Batch.h"

#include "PuzzleLine.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The report of an input line that is no puzzle: "file:line: reason".
std::string LineError(const std::string& source, long number, const std::string& reason) {
    return source + ":" + std::to_string(number) + ": " + reason + "\n";
}

// Solves a puzzle line, appending its result; returns why the line is no
// puzzle, or nothing for a puzzle or a line to skip.
std::string SolveLineText(BatchSolver& solver, std::string_view line, std::string& result) {
    ParsedLine parsed = ParsePuzzleLine(line);
    if (parsed.Kind == LineKind::Puzzle)
        solver.Solve(parsed.Digits, result);
    return std::move(parsed.Reason);
}

const std::string TooLongReason =
    "line longer than " + std::to_string(LineReader::MaxLineLength) + " bytes";

} // namespace

Batch::Batch(const SolveOptions& solve, unsigned jobs, Output& output) : Jobs(jobs), Out(output) {
    for (unsigned i = 0; i < Jobs; ++i)
        Solvers.push_back(std::make_unique<BatchSolver>(solve));
    for (unsigned t = 1; t < Jobs; ++t)
        Helpers.emplace_back([this, t] { Help(*Solvers[t]); });
    Flusher = std::thread([this] { FlushNow(); });
}

Batch::~Batch() {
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

void Batch::Add(std::string& line, long number, const std::string& source, std::string error) {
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

bool Batch::TakesInStretches(int in, off_t& from, off_t& end) const {
    struct stat status {};
    if (Jobs == 1 || ::fstat(in, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    from = ::lseek(in, 0, SEEK_CUR);
    end = status.st_size;
    return from >= 0 && end - from >= static_cast<off_t>(Jobs) * 4 * MinStretch;
}

void Batch::SolveStretches(int in, const std::string& name, off_t from, off_t end,
                           bool& readFailed) {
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

bool Batch::ReadyToSolve(const LineReader& reader) const {
    return Added == Size || (Jobs == 1 ? !reader.HasLine() : reader.WouldWait());
}

bool Batch::Solve() {
    if (Jobs == 1)
        return Finish();
    if (!Complete())
        return false;
    Start();
    return true;
}

bool Batch::Finish() {
    if (!Complete())
        return false;
    if (Added == 0)
        return true;
    Start();
    return Complete();
}

void Batch::Report(const std::string& error) {
    std::lock_guard lock(Writing);
    WriteDone();
    Out.WriteError(error);
}

bool Batch::Ok() {
    std::lock_guard lock(Writing);
    return Out.Ok;
}

bool Batch::WriteFinished() {
    std::lock_guard lock(Writing);
    WriteDone();
    WriteHeadStretch();
    return Out.Finish();
}

void Batch::Start() {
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

void Batch::Help(BatchSolver& solver) {
    for (unsigned long done = 0;; ++done) {
        if (!AwaitBatch(done))
            return;
        Work(solver);
        std::lock_guard lock(Handover);
        if (--HelpersBusy == 0)
            HelpersDone.notify_one();
    }
}

bool Batch::AwaitBatch(unsigned long done) {
    const auto started = [&] { return Generation > done || Quitting; };
    if (!SpinUntil(started)) {
        std::unique_lock lock(Handover);
        BatchReady.wait(lock, started);
    }
    return !Quitting;
}

template <typename Ready> bool Batch::SpinUntil(Ready ready) const {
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

bool Batch::Complete() {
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

void Batch::Work(BatchSolver& solver) {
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

void Batch::SolveLine(BatchSolver& solver, Item& item) {
    if (!item.Error.empty())
        return;
    if (const std::string reason = SolveLineText(solver, item.Line, item.Result); !reason.empty()) {
        item.Error = LineError(*item.Source, item.Number, reason);
        SawInvalid = true;
    }
    item.Done.store(true, std::memory_order_release);
}

void Batch::WriteDone() {
    for (; Written < Count && (*Solving)[Written].Done.load(std::memory_order_acquire) && Out.Ok;
         ++Written) {
        Item& item = (*Solving)[Written];
        if (item.Error.empty())
            Out.Text += item.Result;
        else
            Out.WriteError(item.Error);
    }
}

void Batch::FlushNow() {
    std::unique_lock lock(Writing);
    while (!Stopping) {
        FlusherWake.wait_for(lock, std::chrono::milliseconds(50));
        WriteDone();
        WriteHeadStretch();
        Out.Flush();
    }
}

void Batch::WorkOnStretches(unsigned t) {
    BatchSolver& solver = *Solvers[t];
    std::string line;
    std::string result;
    for (;;) {
        Stretch* free = nullptr;
        {
            std::unique_lock lock(Writing);
            StretchTurn.wait(lock, [&] { return StopStretches || (free = FreeStretch(t)); });
            if (StopStretches)
                return;
        }
        Stretch& stretch = *free;
        const long index = NextStretch.fetch_add(1);
        const off_t start = File.From + index * StretchBytes;
        if (start >= File.End)
            return;
        // The last stretch reads on to the end, also of a file that grew.
        const off_t end = start + StretchBytes >= File.End ? std::numeric_limits<off_t>::max()
                                                           : start + StretchBytes;
        {
            std::lock_guard lock(stretch.Lock);
            stretch.Index = index;
            stretch.Finished = false;
            stretch.Text.clear();
            stretch.Errors.clear();
            stretch.ReadError.clear();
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
            std::string reason = status == LineReader::Status::TooLong
                                     ? TooLongReason
                                     : SolveLineText(solver, line, result);
            std::lock_guard lock(stretch.Lock);
            ++stretch.Lines;
            if (reason.empty()) {
                stretch.Text += result;
            } else {
                stretch.Errors.push_back({stretch.Text.size(), stretch.Lines, std::move(reason)});
                SawInvalid = true;
            }
        }
        std::lock_guard lock(Writing);
        {
            std::lock_guard own(stretch.Lock);
            stretch.Finished = true;
            if (status == LineReader::Status::Error)
                stretch.ReadError = std::strerror(first < 0 ? firstError : reader.ErrorNumber());
        }
        WriteFinishedStretches();
    }
}

Batch::Stretch* Batch::FreeStretch(unsigned t) {
    for (unsigned k = 0; k < StretchesAThread; ++k) {
        Stretch& stretch = Stretches[t * StretchesAThread + k];
        std::lock_guard lock(stretch.Lock);
        if (stretch.Index < 0)
            return &stretch;
    }
    return nullptr;
}

Batch::Stretch* Batch::HeadStretch() {
    for (Stretch& stretch : Stretches) {
        std::lock_guard lock(stretch.Lock);
        if (stretch.Index == WriteIndex)
            return &stretch;
    }
    return nullptr;
}

void Batch::WriteFinishedStretches() {
    for (Stretch* head; !StopStretches && (head = HeadStretch());) {
        {
            std::lock_guard lock(head->Lock);
            if (!head->Finished)
                break;
        }
        WriteStretch(*head);
        if (!head->ReadError.empty()) {
            Out.WriteError("gridmere-solve: cannot read " + *File.Name + ": " + head->ReadError +
                           "\n");
            StretchReadFailed = true;
        }
        LinesBefore += head->Lines;
        {
            std::lock_guard lock(head->Lock);
            head->Index = -1;
        }
        ++WriteIndex;
        if (!Out.FlushIfLarge() || StretchReadFailed)
            StopStretches = true;
    }
    StretchTurn.notify_all();
}

void Batch::WriteStretch(Stretch& stretch) {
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

void Batch::WriteHeadStretch() {
    if (!File.Name)
        return;
    if (Stretch* head = HeadStretch())
        WriteStretch(*head);
}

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
