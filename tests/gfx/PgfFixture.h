// Builds small .pgf fonts in memory for font and font-definition tests.
#pragma once

#include <cstdint>
#include <vector>

#include "util/ByteWriter.h"

namespace tb::test {

struct PgfSpec {
    const char* faceName = "Test";
    int lineHeight = 16, metricA = 1, metricB = 2, markShiftX = 0, markShiftY = 0;
    int glyphX[256] = {}, glyphY[256] = {}, glyphWidth[256] = {}, glyphHeight[256] = {};
    int imageWidth = 0, imageHeight = 0;
    std::vector<uint8_t> runBytes; // the encoded runs, as they go into the file
};

inline std::vector<uint8_t> BuildPgf(const PgfSpec& s) {
    ByteWriter w;
    w.String(s.faceName);
    for (int v : {s.lineHeight, s.metricA, s.metricB, s.markShiftX, s.markShiftY}) w.I32(v);
    for (const int* table : {s.glyphX, s.glyphY, s.glyphWidth, s.glyphHeight})
        for (int i = 0; i < 256; ++i) w.I32(table[i]);
    w.I32(s.imageWidth);
    w.I32(s.imageHeight);
    w.Bytes(s.runBytes.data(), s.runBytes.size());
    return w.Data();
}

// Run bytes for a one-bit image given as 0/1 pixels in row order (black first); runs over 255 use
// the zero byte and an int32.
inline std::vector<uint8_t> EncodeRuns(const std::vector<uint8_t>& bits) {
    std::vector<uint8_t> out;
    auto emit = [&](uint32_t n) {
        if (n >= 1 && n <= 255) {
            out.push_back(uint8_t(n));
        } else {
            out.push_back(0);
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (8 * i)));
        }
    };
    uint8_t colour = 0;
    size_t i = 0;
    while (i < bits.size()) {
        uint32_t n = 0;
        while (i < bits.size() && bits[i] == colour) ++n, ++i;
        emit(n);
        colour ^= 1;
    }
    return out;
}

} // namespace tb::test
