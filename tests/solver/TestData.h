#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// The first n puzzle lines of a file in tests/data ("#" lines skipped).
inline std::vector<std::string> FirstLinesOf(const std::string& name, std::size_t n) {
    std::ifstream in(std::string(GRIDMERE_TEST_DATA) + "/" + name);
    if (!in)
        throw std::runtime_error("cannot read test data " + name);
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < n && std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// A 17-clue puzzle that the four propagation rules solve alone.
inline const std::string PropagationSolves =
    "................12..3.456.......65.7.4.......31..........21...8...8.......5......";
