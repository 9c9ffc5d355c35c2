// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text the engine shows, in English. The engine passes each through
// Screen::Translated before showing it, so the window shows them in the
// user's language while the engine itself needs no Qt. The marker lets Qt's
// lupdate collect them into the translation files; it compiles to the text.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The status label's captions.
inline constexpr const char* StatusRun = QT_TRANSLATE_NOOP("SolverEngine", "Run");
inline constexpr const char* StatusHunt = QT_TRANSLATE_NOOP("SolverEngine", "Hunt");
inline constexpr const char* StatusDone = QT_TRANSLATE_NOOP("SolverEngine", "Done!");

// The reports. In a duplicate's line %1 is the digit and %2 the number of the
// row, column or block.
inline constexpr const char* DuplicatesHeader =
    QT_TRANSLATE_NOOP("SolverEngine", "You have duplicates:\n");
inline constexpr const char* DuplicateInRow =
    QT_TRANSLATE_NOOP("SolverEngine", "Number %1 in row %2;\n");
inline constexpr const char* DuplicateInColumn =
    QT_TRANSLATE_NOOP("SolverEngine", "Number %1 in column %2;\n");
inline constexpr const char* DuplicateInBlock =
    QT_TRANSLATE_NOOP("SolverEngine", "Number %1 in block %2;\n");
inline constexpr const char* DuplicatesFooter =
    QT_TRANSLATE_NOOP("SolverEngine", "Please correct before continuing.");
inline constexpr const char* ZerosReport =
    QT_TRANSLATE_NOOP("SolverEngine", "There are zeros in the result. This probably means\n"
                                      "that the original puzzle was badly formed.");
// In place of the zeros report when the puzzle has a solution after all.
inline constexpr const char* GuessLimitOneSolution = QT_TRANSLATE_NOOP(
    "SolverEngine", "Run stopped at its guess limit, so the zeros are cells it left open.\n"
                    "The puzzle has exactly one solution: Solve Completely (Shift+F5) solves it.");
inline constexpr const char* GuessLimitSeveralSolutions = QT_TRANSLATE_NOOP(
    "SolverEngine", "Run stopped at its guess limit, so the zeros are cells it left open.\n"
                    "The puzzle has more than one solution: Solve Completely (Shift+F5) shows "
                    "one of them.");
// Solve Completely's reports.
inline constexpr const char* NoSolutionReport =
    QT_TRANSLATE_NOOP("SolverEngine", "This puzzle has no solution.");
inline constexpr const char* SeveralSolutionsReport = QT_TRANSLATE_NOOP(
    "SolverEngine", "This puzzle has more than one solution. One of them is shown.");
// %1 is the cell's text.
inline constexpr const char* NotAnInteger =
    QT_TRANSLATE_NOOP("SolverEngine", "'%1' is not a valid integer value");

// The pattern with %1, %2... replaced by the values, in one pass: a value
// that itself holds "%2" stays as it is.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values);
