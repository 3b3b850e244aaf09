#include "scenes/CreditsText.h"

#include <algorithm>
#include <cstdio>

#include "platform/FileSystem.h"

namespace tb {

std::vector<CreditLine> ParseCredits(const uint8_t* data, size_t size) {
    std::vector<CreditLine> result;
    if (!data) return result;
    std::vector<char> pending;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        // NUL cannot be part of a line's text (it would end it early); it is dropped like "\r".
        if (c == '\r' || c == '\0') continue;
        if (c != '\n') {
            pending.push_back(c);
            continue;
        }
        CreditLine line;
        size_t start = 0;
        if (!pending.empty() && pending[0] == '>') {
            line.heading = 1;
            start = 1;
        }
        pending.push_back('\0');
        line.text = string(pending.data() + start);
        result.push_back(std::move(line));
        pending.clear();
    }
    // Whatever follows the last line feed is not a complete line and is not shown.
    return result;
}

std::vector<uint8_t> ReadFileHead(const char* gamePath, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    FILE* file = fs::OpenFile(gamePath, "rb");
    if (!file) return bytes;
    uint8_t buffer[16384];
    while (bytes.size() < maxBytes) {
        const size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        const size_t got = std::fread(buffer, 1, want, file);
        if (got == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return bytes;
}

} // namespace tb
