// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Digits.h"

#include <QString>

#include <vector>

// Puzzles that fill the grid, from a file or a text: one, or a collection.
struct PuzzleSource {
    std::vector<Digits> Puzzles; // one at least
    int SkippedLines = 0;        // lines that held no puzzle
    QString FileName;            // the file's name without its folder; empty for text
};

// The puzzles last loaded, pasted or dropped, and the one the grid was last
// filled with: what Next Puzzle and Previous Puzzle walk. Empty until the
// first puzzle comes.
class PuzzleSet {
public:
    void Replace(PuzzleSource source) {
        Source = std::move(source);
        Shown = 0;
    }

    int Count() const { return int(Source.Puzzles.size()); }
    int ShownIndex() const { return Shown; }
    const QString& FileName() const { return Source.FileName; }
    bool HasNext() const { return Shown + 1 < Count(); }
    bool HasPrevious() const { return Shown > 0 && Count() > 1; }
    const Digits& ShownPuzzle() const { return Source.Puzzles[std::size_t(Shown)]; }

    // Moves to the next (1) or the previous (-1) puzzle, if there is one.
    bool Step(int by) {
        const int next = Shown + by;
        if (next < 0 || next >= Count())
            return false;
        Shown = next;
        return true;
    }

private:
    PuzzleSource Source;
    int Shown = 0;
};
