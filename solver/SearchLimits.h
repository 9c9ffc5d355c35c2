// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bounds of the guess-and-backtrack search, kept in one place.

// Levels of the guess stack: level 0 holds the propagated givens, levels 1 to
// 49 the guesses. The search never uses a level beyond the last.
inline constexpr int LevelCount = 50;

// Guesses the Run command may spend, retries included.
inline constexpr int GuessBudget = 50;

// A budget no search reaches in practice: the search then ends when the grid
// is solved or the last level is reached. An unsolvable grid keeps retrying at
// level 1 until these guesses are spent, so a command without a budget needs
// a stop of its own.
inline constexpr int NoGuessBudget = 1 << 30;
