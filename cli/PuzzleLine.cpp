#include "PuzzleLine.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

ParsedLine ParsePuzzleLine(std::string_view line) {
    ParsedLine parsed;
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    if (start == line.size() || line[0] == '#')
        return parsed;

    parsed.Kind = LineKind::Invalid;
    for (std::size_t i = 0; i < line.size() && i < 81; ++i) {
        const char c = line[i];
        if (c >= '0' && c <= '9')
            parsed.Cells[i] = c;
        else if (c == '.')
            parsed.Cells[i] = '0';
        else {
            const unsigned char byte = static_cast<unsigned char>(c);
            parsed.Reason = "cell " + std::to_string(i + 1) + " is ";
            parsed.Reason += byte >= 0x21 && byte < 0x7F ? "'" + std::string(1, c) + "'"
                                                         : "byte " + std::to_string(byte);
            parsed.Reason += ", not a digit or '.'";
            return parsed;
        }
    }
    if (line.size() != 81) {
        parsed.Reason = "expected 81 cells, found " + std::to_string(line.size());
        return parsed;
    }
    parsed.Kind = LineKind::Puzzle;
    return parsed;
}
