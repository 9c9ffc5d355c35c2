// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

// One read, not a loop that fills the buffer: that would hold back a line at
// hand until 64 KiB more came or the writer ended.
bool LineReader::Refill() {
    Begin = 0;
    Filled = 0;
    for (;;) {
        const ssize_t got = Positional ? ::pread(Fd, Buffer.data(), Buffer.size(), At)
                                       : ::read(Fd, Buffer.data(), Buffer.size());
        if (got > 0) {
            Filled = static_cast<std::size_t>(got);
            At += got;
            return true;
        }
        if (got == 0)
            return false;
        if (errno != EINTR) {
            Errno = errno;
            return false;
        }
    }
}

bool LineReader::HasLine() const {
    return std::memchr(Buffer.data() + Begin, '\n', Filled - Begin) != nullptr;
}

bool LineReader::WouldWait() const {
    if (HasLine())
        return false;
    pollfd source{Fd, POLLIN, 0};
    return ::poll(&source, 1, 0) == 0;
}

LineReader::Status LineReader::Next(std::string& line) {
    line.clear();
    bool started = false; // a byte of this line was seen
    bool tooLong = false;
    for (;;) {
        if (Begin == Filled && !Refill()) {
            if (Errno != 0)
                return Status::Error;
            if (!started)
                return Status::End;
            return tooLong ? Status::TooLong : Status::Line; // last line without '\n'
        }
        const char* start = Buffer.data() + Begin;
        const std::size_t available = Filled - Begin;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t length = end ? static_cast<std::size_t>(end - start) : available;
        started = true;
        if (!tooLong && line.size() + length > MaxLineLength) {
            tooLong = true;
            line.clear();
        }
        if (!tooLong)
            line.append(start, length);
        Begin += length;
        if (end) {
            ++Begin; // the '\n'
            return tooLong ? Status::TooLong : Status::Line;
        }
    }
}

off_t LineReader::FirstLineStart(int fd, off_t from, off_t limit) {
    if (from == 0)
        return 0;
    char buffer[1 << 12];
    // The byte before from says whether a line begins right at it.
    for (off_t at = from - 1; at < limit;) {
        const auto wanted = static_cast<std::size_t>(
            std::min<off_t>(static_cast<off_t>(sizeof buffer), limit - at));
        const ssize_t got = ::pread(fd, buffer, wanted, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            return limit;
        if (const void* end = std::memchr(buffer, '\n', static_cast<std::size_t>(got)))
            return std::min(limit, at + (static_cast<const char*>(end) - buffer) + 1);
        at += got;
    }
    return limit;
}
