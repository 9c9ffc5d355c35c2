// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PuzzleLine.h"

#include <string>
#include <vector>

// Every puzzle of a file of puzzle lines (PuzzleLine.h), for the tests and
// benchmarks that read the puzzle collections. Throws std::runtime_error,
// naming the file, when it cannot be read or a line is invalid.
std::vector<Digits> ReadPuzzleFile(const std::string& path);
