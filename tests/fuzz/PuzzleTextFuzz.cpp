// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle file reader on any bytes: every cell reads as a digit 0 to 9, and
// the grid it read is written as a 180-byte file that reads back the same.

#include "FuzzCheck.h"
#include "PuzzleFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PuzzleDigits digits = ParsePuzzleText(bytes);
    for (const int digit : digits)
        FUZZ_CHECK(digit >= 0 && digit <= 9);

    const QByteArray text = FormatPuzzleText(digits);
    FUZZ_CHECK(text.size() == 180);
    FUZZ_CHECK(ParsePuzzleText(text) == digits);
    return 0;
}
