// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverTexts.h"

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const bool placeholder = pattern[i] == '%' && next >= '1' &&
                                 static_cast<std::size_t>(next - '1') < values.size();
        if (placeholder) {
            text += values.begin()[next - '1'];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
