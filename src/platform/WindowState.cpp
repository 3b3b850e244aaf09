/*
 * Reads and writes the small "key=value" file that holds the full-screen flag and window size,
 * through fs. ParseWindowState needs all three keys with values in range, and FormatWindowState
 * writes lines it accepts. Load reads the file with a size cap and parses it. Save formats the
 * state and writes it atomically.
 */
#include "platform/WindowState.h"

#include <vector>

#include "platform/FileSystem.h"

namespace tb {
namespace {

// Used both as the read cap and as the parser's own size limit.
constexpr size_t kMaxFileBytes = 4096;
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;

// A decimal number within [low, high]; false for anything else.
bool ParseNumber(const std::string& text, int low, int high, int& out) {
    // At most 6 digits, so value stays below 1,000,000 and cannot overflow; signs and spaces are
    // rejected.
    if (text.empty() || text.size() > 6) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Example: width=120 fails because it is below kMinSide (160).
    if (value < low || value > high) return false;
    out = value;
    return true;
}

} // namespace

bool ParseWindowState(const uint8_t* data, size_t size, WindowState& state) {
    if (size > kMaxFileBytes) return false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int fullScreen = -1, width = -1, height = -1;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // CRLF line ends are accepted by dropping the trailing '\r'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        // Any non-empty line without '=' rejects the whole file.
        if (eq == std::string::npos) return false;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        bool ok = true;
        // Unknown keys leave ok true and are skipped; a repeated key keeps its last value.
        if (key == "fullscreen") ok = ParseNumber(value, 0, 1, fullScreen);
        else if (key == "width") ok = ParseNumber(value, kMinSide, kMaxSide, width);
        else if (key == "height") ok = ParseNumber(value, kMinSide, kMaxSide, height);
        if (!ok) return false;
    }
    // The -1 starting values mark keys that never appeared.
    if (fullScreen < 0 || width < 0 || height < 0) return false;
    state.fullScreen = fullScreen == 1;
    state.width = width;
    state.height = height;
    return true;
}

std::string FormatWindowState(const WindowState& state) {
    return "fullscreen=" + std::to_string(state.fullScreen ? 1 : 0) + "\nwidth=" + std::to_string(state.width) +
           "\nheight=" + std::to_string(state.height) + "\n";
}

bool LoadWindowState(const char* gamePath, WindowState& state) {
    std::vector<uint8_t> bytes;
    // state is written only when the read and every parse step succeed.
    return fs::ReadWholeFile(gamePath, bytes, kMaxFileBytes) && ParseWindowState(bytes.data(), bytes.size(), state);
}

bool SaveWindowState(const char* gamePath, const WindowState& state) {
    const std::string text = FormatWindowState(state);
    return fs::WriteFileAtomic(gamePath, text.data(), text.size());
}

} // namespace tb
