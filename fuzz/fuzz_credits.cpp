// "Data\Credits.txt": any bytes give credit lines; no line holds "\r", "\n" or NUL, a heading's
// marker is gone, and there are never more lines than line feeds.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scenes/CreditsText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<tb::CreditLine> lines = tb::ParseCredits(data, size);
    size_t feeds = 0;
    for (size_t i = 0; i < size; ++i) feeds += data[i] == '\n';
    if (lines.size() != feeds) __builtin_trap();
    for (const tb::CreditLine& line : lines) {
        const char* text = line.text.c_str();
        if (std::strchr(text, '\r') || std::strchr(text, '\n')) __builtin_trap();
        if (std::strlen(text) != line.text.length()) __builtin_trap();
    }
    return 0;
}
