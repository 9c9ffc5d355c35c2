// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Hint.h"
#include "SolveStep.h"
#include "SolverTexts.h"
#include "WhereItGoesWrong.h"

#include <functional>
#include <string>

// The explanations' texts, in English; the window passes each through its
// translation as the engine's texts are. Rows and columns are numbered from
// 1, blocks 1 to 9 from the top left, row by row: "r3c5" is row 3, column 5.
// %1 and %2 are the row and column, %3 the digit, %4 the unit's number.
namespace StepText {
inline constexpr const char* Sweep = QT_TRANSLATE_NOOP("Explanation", "Sweep %1 of the rules");
inline constexpr const char* OnlyDigit =
    QT_TRANSLATE_NOOP("Explanation", "r%1c%2 = %3: the only digit left for this cell");
inline constexpr const char* OnlyPlaceInRow =
    QT_TRANSLATE_NOOP("Explanation", "r%1c%2 = %3: the only place for %3 in row %4");
inline constexpr const char* OnlyPlaceInColumn =
    QT_TRANSLATE_NOOP("Explanation", "r%1c%2 = %3: the only place for %3 in column %4");
inline constexpr const char* OnlyPlaceInBlock =
    QT_TRANSLATE_NOOP("Explanation", "r%1c%2 = %3: the only place for %3 in block %4");
inline constexpr const char* RulesStuck =
    QT_TRANSLATE_NOOP("Explanation", "The rules place no more digits: the search guesses");
// %3 is the digit, %4 the candidates: "4, 9".
inline constexpr const char* Guess = QT_TRANSLATE_NOOP("Explanation", "guess r%1c%2 = %3 of {%4}");
inline constexpr const char* Contradiction =
    QT_TRANSLATE_NOOP("Explanation", "contradiction: r%1c%2 has no digit left");
inline constexpr const char* Back = QT_TRANSLATE_NOOP("Explanation", "back to r%1c%2 = %3");
inline constexpr const char* BackNothingLeft =
    QT_TRANSLATE_NOOP("Explanation", "back to r%1c%2: every candidate has been tried");
// %1 is the unit's number, %2 the digit.
inline constexpr const char* RowCannotHold =
    QT_TRANSLATE_NOOP("Explanation", "row %1 cannot hold a %2");
inline constexpr const char* ColumnCannotHold =
    QT_TRANSLATE_NOOP("Explanation", "column %1 cannot hold a %2");
inline constexpr const char* BlockCannotHold =
    QT_TRANSLATE_NOOP("Explanation", "block %1 cannot hold a %2");
inline constexpr const char* CellHasNoDigit =
    QT_TRANSLATE_NOOP("Explanation", "r%1c%2 has no digit left");
inline constexpr const char* HintStuckSolvable = QT_TRANSLATE_NOOP(
    "Explanation",
    "The four rules find no next step here. Solve Completely will finish the puzzle.");
inline constexpr const char* HintStuckNoSolution = QT_TRANSLATE_NOOP(
    "Explanation", "The four rules find no next step here, and the grid has no solution: "
                   "Solve Completely shows where it goes wrong.");
inline constexpr const char* HintComplete =
    QT_TRANSLATE_NOOP("Explanation", "The grid is complete.");
// %1 is the sign: "row 4 cannot hold a 6".
inline constexpr const char* HintContradiction =
    QT_TRANSLATE_NOOP("Explanation", "The grid cannot be finished: %1.");
inline constexpr const char* HintRepeated =
    QT_TRANSLATE_NOOP("Explanation", "A digit repeats in a row, column or block (marked).");
inline constexpr const char* NoSolutionSign =
    QT_TRANSLATE_NOOP("Explanation", "Where it goes wrong: %1 (marked).");
// %2 is the number of digits the rules force before the sign shows.
inline constexpr const char* NoSolutionSignAfterSteps = QT_TRANSLATE_NOOP(
    "Explanation", "Where it goes wrong: once the rules force %2 more digits (tinted), %1 "
                   "(marked).");
inline constexpr const char* NoSolutionNoSign =
    QT_TRANSLATE_NOOP("Explanation", "No single cell or unit shows it; only the search proves it.");
inline constexpr const char* SeveralSolutionsMarked = QT_TRANSLATE_NOOP(
    "Explanation", "The marked cells differ in another solution: a given is missing there.");
inline constexpr const char* PauseAfterSweep = QT_TRANSLATE_NOOP(
    "Explanation", "Sweep %1 placed %2 new digits, marked in the grid. Next step goes on.");
inline constexpr const char* HintSays = QT_TRANSLATE_NOOP("Explanation", "Hint: %1");
inline constexpr const char* HintApplied = QT_TRANSLATE_NOOP("Explanation", "Placed: %1");
} // namespace StepText

using TextTranslator = std::function<std::string(const char*)>;

// The text as it stands, for the command-line solver and the tests.
std::string Untranslated(const char* text);

// "r3c5 = 7: the only place for 7 in block 2", and so on.
std::string DescribeStep(const SolveStep& step, const TextTranslator& translate = Untranslated);
std::string DescribeSign(const ContradictionSign& sign,
                         const TextTranslator& translate = Untranslated);
std::string DescribeHint(const Hint& hint, const TextTranslator& translate = Untranslated);
