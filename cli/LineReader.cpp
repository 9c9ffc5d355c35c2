// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineReader.h"

#include <cerrno>
#include <cstring>

bool LineReader::Refill() {
    Begin = 0;
    errno = 0;
    Filled = std::fread(Buffer.data(), 1, Buffer.size(), File);
    if (Filled > 0)
        return true;
    if (std::ferror(File))
        Errno = errno != 0 ? errno : EIO;
    return false;
}

bool LineReader::HasLine() const {
    return std::memchr(Buffer.data() + Begin, '\n', Filled - Begin) != nullptr;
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
