// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BatchSolver.h"
#include "LineReader.h"
#include "Output.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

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
    Batch(const SolveOptions& solve, unsigned jobs, Output& output);

    ~Batch();

    static constexpr std::size_t Size = 4096;

    // Adds a line to the next batch; a line too long to read comes with its
    // error. No other thread looks at the next batch until it is solved, so
    // it takes no lock.
    void Add(std::string& line, long number, const std::string& source, std::string error);

    // Whether a line was invalid since the last call.
    bool TakeInvalid() { return SawInvalid.exchange(false); }

    // Whether a file is better solved in stretches (SolveStretches): with
    // more than one thread, a regular file long enough to share out.
    bool TakesInStretches(int in, off_t& from, off_t& end) const;

    // Solves the lines of a regular file from byte from on, each thread a
    // stretch of the file at a time: it reads the stretch itself, solves its
    // lines and writes their results once every stretch before it is
    // written. No line or result passes from one processor to another:
    // handing them over one by one cost two threads a twentieth of their
    // time. An error line stands in its place as ever, and a read error ends
    // the file after the results before it. Sets readFailed on a read error.
    void SolveStretches(int in, const std::string& name, off_t from, off_t end, bool& readFailed);

    // One thread solves the lines read as soon as the reader holds no other
    // whole line, so a file's lines are solved a buffer at a time. More
    // threads take lines in full batches while the source keeps up, and the
    // lines read so far once it would keep the next one waiting. Either way
    // a slow source of lines, a pipe or a terminal, gets its results at once.
    bool ReadyToSolve(const LineReader& reader) const;

    // Hands the lines read over to be solved. One thread solves them at
    // once. More threads first finish the batch before, this one taking its
    // share, then start on these lines while this one reads on. False once
    // the output cannot be written.
    bool Solve();

    // Solves every line read and writes what is left of them; false once
    // the output cannot be written.
    bool Finish();

    // An error of the run itself (a file that cannot be read), after every
    // result before it.
    void Report(const std::string& error);

    bool Ok();

    // Writes every result that is done, in order, and the rest of the
    // output: at the end, or what an interrupted run leaves behind. Safe from
    // another thread at any time. False when the output could not be written.
    bool WriteFinished();

private:
    // Makes the lines read the batch being solved, and starts the other
    // threads on it.
    void Start();

    // A helper thread's life: each batch as it starts, until the run ends.
    void Help(BatchSolver& solver);

    // Waits until the batch after the done-th has started; false once the
    // run ends.
    bool AwaitBatch(unsigned long done);

    // Whether ready() became true within a fraction of a millisecond. The
    // next batch mostly starts, and the helpers mostly finish, within
    // microseconds: a short spin keeps the threads on their processors,
    // where a sleep would leave one idle and cost a wake-up a batch. With
    // more threads than processors, a spinning thread would only keep
    // another from its work.
    template <typename Ready> bool SpinUntil(Ready ready) const;

    // Takes this thread's share of the batch being solved, waits for the
    // others and writes what is left of it.
    bool Complete();

    // Solves lines of the batch being solved, a few at a time, until none
    // is left.
    void Work(BatchSolver& solver);

    // Solves one line, or notes why it is no puzzle.
    void SolveLine(BatchSolver& solver, Item& item);

    // Moves the results done since the last call into the output, in order.
    void WriteDone();

    // Every 50 ms the results done are written, so that a slow line holds
    // back neither those before it nor their writing, while a fast run still
    // writes in large pieces.
    void FlushNow();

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
        bool Finished = false;
        std::string Text;
        std::vector<Error> Errors;
        std::string ReadError; // why reading stopped early, if it did
        long Lines = 0;
        std::size_t TextWritten = 0;
        std::size_t ErrorsWritten = 0;
    };

    // Thread t's part of SolveStretches: stretch after stretch, until the
    // file ends. A thread whose stretch is done before its turn goes on to
    // the next one, so that a processor that other work slows holds the
    // other back no more than a few stretches.
    void WorkOnStretches(unsigned t);

    // One of thread t's stretches that holds nothing to write, if any.
    // Writing is held.
    Stretch* FreeStretch(unsigned t);

    // The stretch whose turn it is to be written, if one has it.
    Stretch* HeadStretch();

    // Writes the stretches that are done and whose turn has come, one after
    // another, and frees them. Writing is held.
    void WriteFinishedStretches();

    // Moves what is done of a stretch into the output: its turn has come.
    // Writing is held.
    void WriteStretch(Stretch& stretch);

    // What is done of the stretch whose turn it is, so that a slow line
    // holds back neither the lines before it nor their writing. Writing is
    // held.
    void WriteHeadStretch();

    // A stretch takes from 64 KiB to 256 KiB, some 800 to 3,000 puzzles:
    // its results wait in memory for their turn, up to three a thread.
    static constexpr off_t MinStretch = 1 << 16;
    static constexpr off_t MaxStretch = 1 << 18;
    static constexpr unsigned StretchesAThread = 3;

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
    std::deque<Stretch> Stretches = std::deque<Stretch>(Jobs * StretchesAThread);
    std::atomic<long> NextStretch = 0;
    long WriteIndex = 0;  // the stretch whose turn it is to be written; with Writing held
    long LinesBefore = 0; // the lines of the stretches written; with Writing held
    std::atomic<bool> StopStretches = false; // set with Writing held
    bool StretchReadFailed = false;          // with Writing held
    std::condition_variable StretchTurn;
};

// Solves every line of the stream. Returns false when a line was invalid;
// a read error is reported and sets readFailed.
bool SolveStream(int in, const std::string& name, Batch& batch, bool& readFailed);
