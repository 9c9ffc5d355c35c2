// gridmere-solve: runs the Run command of Gridmere on every puzzle line of the
// given files (standard input without files or for "-") and prints the cells it
// leaves, the outcome and the guesses made.

#include "MemoryScreen.h"
#include "PuzzleLine.h"
#include "SolverEngine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
    case RunOutcome::Solved:
        return "solved";
    case RunOutcome::Zeros:
        return "zeros";
    case RunOutcome::Duplicates:
        return "duplicates";
    }
    return "";
}

void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
}

struct Options {
    bool Messages = false;
    std::vector<std::string> Files;
};

class BatchSolver {
public:
    explicit BatchSolver(bool messages) : messages(messages), engine(screen) {}

    // Solves every puzzle line of the stream; returns false when a line was
    // invalid.
    bool SolveStream(std::istream& in, const std::string& name) {
        bool allValid = true;
        std::string line;
        long lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            const ParsedLine parsed = ParsePuzzleLine(line);
            if (parsed.Kind == LineKind::Skip)
                continue;
            if (parsed.Kind == LineKind::Invalid) {
                Flush();
                std::cerr << name << ":" << lineNumber << ": " << parsed.Reason << "\n";
                allValid = false;
                continue;
            }
            Solve(parsed.Cells);
        }
        return allValid;
    }

    void Flush() {
        std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
        output.clear();
    }

private:
    void Solve(const std::array<char, 81>& cells) {
        // Each puzzle runs as in a freshly started program.
        engine.Reset();
        screen.Cells = cells;
        screen.Errors.clear();
        const RunResult result = engine.RunClick();
        output.append(screen.Cells.data(), screen.Cells.size());
        output += ' ';
        output += OutcomeName(result.Outcome);
        output += ' ';
        output += std::to_string(result.Guesses);
        output += '\n';
        if (messages)
            for (const std::string& error : screen.Errors) {
                output += "! ";
                AppendEscaped(output, error);
                output += '\n';
            }
        if (output.size() > (1 << 16))
            Flush();
    }

    bool messages;
    MemoryScreen screen;
    SolverEngine engine;
    std::string output;
};

void Usage() {
    std::cerr << "usage: gridmere-solve [--messages] [FILE...]\n"
                 "Solves each puzzle line (81 cells, 1-9 given, 0 or . empty) as Gridmere's\n"
                 "Run command does and prints the cells, the outcome and the guesses made.\n";
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    Options options;
    bool endOfOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!endOfOptions && arg == "--messages")
            options.Messages = true;
        else if (!endOfOptions && (arg == "--help" || arg == "-h")) {
            Usage();
            return 0;
        } else if (!endOfOptions && arg == "--")
            endOfOptions = true;
        else if (!endOfOptions && arg.size() > 1 && arg[0] == '-') {
            std::cerr << "gridmere-solve: unknown option " << arg << "\n";
            Usage();
            return 2;
        } else
            options.Files.push_back(arg);
    }
    if (options.Files.empty())
        options.Files.push_back("-");

    BatchSolver solver(options.Messages);
    int status = 0;
    for (const std::string& file : options.Files) {
        bool valid = true;
        if (file == "-") {
            valid = solver.SolveStream(std::cin, "<stdin>");
        } else {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                solver.Flush();
                std::cerr << "gridmere-solve: cannot read " << file << ": " << std::strerror(errno)
                          << "\n";
                status = 2;
                continue;
            }
            valid = solver.SolveStream(in, file);
            if (in.bad()) {
                solver.Flush();
                std::cerr << "gridmere-solve: cannot read " << file << ": " << std::strerror(errno)
                          << "\n";
                status = 2;
            }
        }
        if (!valid && status == 0)
            status = 1;
    }
    solver.Flush();
    return status;
}
