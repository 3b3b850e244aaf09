// The credits file ("Data\Credits.txt"): plain text, one credit line per line, ">" marking headings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "util/String.h"

namespace tb {

// One line of the credits file; a heading is drawn with the heading font set.
struct CreditLine {
    string text;
    int heading = 0;
};

// Splits the file's bytes into credit lines: "\n" ends a line, "\r" and NUL bytes are dropped
// wherever they occur, a leading ">" marks a heading (and is removed); a last line without "\n"
// is not shown. Any bytes are accepted.
std::vector<CreditLine> ParseCredits(const uint8_t* data, size_t size);

// At most maxBytes from the start of a file (game path); an absent or unreadable file gives none.
std::vector<uint8_t> ReadFileHead(const char* gamePath, size_t maxBytes);

} // namespace tb
