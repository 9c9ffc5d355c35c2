// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

// Reads a file descriptor line by line through a buffer of its own, never
// holding more than MaxLineLength bytes of a line: a longer one is skipped to
// its end and reported, so a huge file without line ends cannot take the
// memory. Each read takes what the source has at hand, so a line typed or
// piped in slowly is returned as soon as it ends.
class LineReader {
public:
    static constexpr std::size_t MaxLineLength = 4096;

    enum class Status {
        Line,    // line holds the next line, without its '\n'
        TooLong, // the next line was longer than MaxLineLength; line is empty
        End,     // no more lines
        Error,   // reading failed; ErrorNumber() gives the reason
    };

    explicit LineReader(int fd) : Fd(fd), Buffer(1 << 16) {}
    // Reads a file from byte offset on, with pread: the file's own offset is
    // left alone, so that several readers can share it.
    LineReader(int fd, off_t offset) : Fd(fd), Buffer(1 << 16), Positional(true), At(offset) {}

    Status Next(std::string& line);
    // Whether a whole line is in the buffer, to be had without waiting.
    bool HasLine() const;
    // Whether the next line would have to wait for the source: none is in
    // the buffer and the source has nothing to read now. A file never waits;
    // a pipe or a terminal does until its writer goes on.
    bool WouldWait() const;
    int ErrorNumber() const { return Errno; }

    // Where the first line that begins at from or later, before limit,
    // begins in a file: limit when none does, -1 with errno set when reading
    // failed. A line begins at the file's start or after a '\n'. Reads no
    // further than limit, however long the line that runs across from is.
    static off_t FirstLineStart(int fd, off_t from, off_t limit);
    // With an offset given: where in the file the next line begins.
    off_t Position() const { return At - static_cast<off_t>(Filled - Begin); }

private:
    bool Refill(); // false at the end of the stream or on an error

    int Fd;
    std::vector<char> Buffer;
    std::size_t Begin = 0;
    std::size_t Filled = 0;
    int Errno = 0;
    bool Positional = false;
    off_t At = 0; // with an offset given: the file's byte after the buffer's last
};
