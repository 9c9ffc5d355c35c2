// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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
