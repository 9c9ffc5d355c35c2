// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepTexts.h"

#include "Units.h"

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

// Row, column and digit filled in; the unit's number from 1 as the fourth.
std::string AtCell(const char* pattern, int cell, int digit, int unit,
                   const TextTranslator& translate) {
    // Cells and units count from 0, the texts from 1: cell 22 is r3c5 (22 / 9 + 1 = 3, 22 % 9 + 1
    // = 5) and unit 19 is block 2. The patterns used with unit -1 have no %4, so the 0 filled in
    // for it does not show.
    return FillIn(translate(pattern), {Number(cell / 9 + 1), Number(cell % 9 + 1), Number(digit),
                                       Number(unit < 0 ? 0 : UnitNumber(unit) + 1)});
}

std::string CandidateList(DigitSet set) {
    std::string list;
    // Counting up lists the digits in ascending order, "4, 9"; an empty set gives an empty text.
    for (int d = 1; d <= 9; ++d)
        if (set.Contains(d))
            list += (list.empty() ? "" : ", ") + Number(d);
    return list;
}

const char* PlacementPattern(PlacementRule rule) {
    switch (rule) {
    case PlacementRule::OnlyDigit:
        return StepText::OnlyDigit;
    case PlacementRule::OnlyPlaceInRow:
        return StepText::OnlyPlaceInRow;
    case PlacementRule::OnlyPlaceInColumn:
        return StepText::OnlyPlaceInColumn;
    case PlacementRule::OnlyPlaceInBlock:
        break;
    }
    return StepText::OnlyPlaceInBlock;
}

} // namespace

std::string Untranslated(const char* text) {
    return text;
}

std::string DescribeStep(const SolveStep& step, const TextTranslator& translate) {
    switch (step.Kind) {
    case StepKind::Sweep:
        return FillIn(translate(StepText::Sweep), {Number(step.Sweep)});
    case StepKind::Placement:
        return AtCell(PlacementPattern(step.Rule()), step.Cell, step.Digit, step.Unit, translate);
    case StepKind::RulesStuck:
        return translate(StepText::RulesStuck);
    case StepKind::Guess:
        // The fourth value of this pattern is the candidate list, not a unit's number, so AtCell
        // cannot fill it in.
        return FillIn(translate(StepText::Guess),
                      {Number(step.Cell / 9 + 1), Number(step.Cell % 9 + 1), Number(step.Digit),
                       CandidateList(step.Candidates)});
    case StepKind::Contradiction:
        return AtCell(StepText::Contradiction, step.Cell, 0, -1, translate);
    case StepKind::Back:
        break;
    }
    // Digit 0 means that no candidate is left; it picks the pattern without a %3, so the 0 does
    // not show.
    return AtCell(step.Digit == 0 ? StepText::BackNothingLeft : StepText::Back, step.Cell,
                  step.Digit, -1, translate);
}

std::string DescribeSign(const ContradictionSign& sign, const TextTranslator& translate) {
    // Cell decides which kind of sign this is: Unit and Digit are read only when it is negative.
    if (sign.Cell >= 0)
        return AtCell(StepText::CellHasNoDigit, sign.Cell, 0, -1, translate);
    const char* pattern = KindOfUnit(sign.Unit) == UnitKind::Row      ? StepText::RowCannotHold
                          : KindOfUnit(sign.Unit) == UnitKind::Column ? StepText::ColumnCannotHold
                                                                      : StepText::BlockCannotHold;
    // Here the unit comes first and the digit second, unlike in the cell patterns: unit 3 with
    // digit 6 gives "row 4 cannot hold a 6".
    return FillIn(translate(pattern), {Number(UnitNumber(sign.Unit) + 1), Number(sign.Digit)});
}

std::string DescribeHint(const Hint& hint, const TextTranslator& translate) {
    switch (hint.Kind) {
    case HintKind::Step:
        // Made into a placement, a hint reads just like the same step in an explanation; the rule
        // it names follows from the unit.
        return DescribeStep(
            MakeStep(StepKind::Placement, hint.Step.Cell, hint.Step.Digit, hint.Step.Unit),
            translate);
    case HintKind::Complete:
        return translate(StepText::HintComplete);
    case HintKind::Repeated:
        return translate(StepText::HintRepeated);
    case HintKind::Contradiction:
        // The sign is translated on its own, then set into the translated sentence.
        return FillIn(translate(StepText::HintContradiction), {DescribeSign(hint.Sign, translate)});
    case HintKind::Stuck:
        break;
    }
    return translate(hint.Solvable ? StepText::HintStuckSolvable : StepText::HintStuckNoSolution);
}
