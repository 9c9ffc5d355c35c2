// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A character of a text as the user can recognise it in a message: itself in
// quotes when it shows ("'P'"), with its code point when it is not ASCII
// ("'\u0661' (U+0661)"), and by its Unicode name when it shows nothing
// ("U+200E (LEFT-TO-RIGHT MARK)"), so that no message quotes a blank.
QString DescribeCharacter(char32_t code);

// The character that starts at text[at], a surrogate pair taken whole.
char32_t CharacterAt(QStringView text, qsizetype at);

// True for the characters taken as a space between cells: the space, the tab,
// the no-break spaces, the other Unicode spaces and the zero-width ones that
// web pages put between words.
bool IsSpaceLike(char32_t code);
