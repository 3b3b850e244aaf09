/*
 * Converts text between the single-byte code pages and Unicode or UTF-8. Windows-1252 equals
 * Unicode except in 0x80-0x9F. There both directions go through the one table kHigh, whose zero
 * entries stand for bytes with no character. TIS-620 is mapped by a fixed offset. The lenient
 * UTF-8 decoder skips bad bytes and drops characters the page lacks. The strict one refuses the
 * whole string instead. Cp1252Lower folds letter case byte by byte for caseless name matching.
 */
#include "platform/CodePage.h"

namespace tb::codepage {
namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five undefined bytes.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Picks the 1- to 4-byte form by range: 0xE9 is below 0x800 and becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

uint32_t Cp1252ToUnicode(uint8_t byte) {
    // Zero table entries fall through, so a byte without a character comes back as its own value.
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0) return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(uint32_t cp) {
    // ASCII and 0xA0-0xFF are the same numbers in both.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    // A linear search of the 32 entries. Zero entries are skipped, so no code point matches a
    // hole.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return 0x80 + i;
    return -1;
}

uint32_t Tis620ToUnicode(uint8_t byte) {
    // A fixed offset: 0xA1 gives U+0E01 and 0xFB gives U+0E5B; every other byte stays as it is.
    if (byte >= 0xA1 && byte <= 0xFB) return 0x0E01 + uint32_t(byte - 0xA1);
    return byte;
}

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) AppendUtf8(out, Cp1252ToUnicode(c));
    return out;
}

std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        size_t extra;
        // The lead byte sets the payload bits and how many continuation bytes follow. A stray
        // continuation byte or an invalid lead is skipped one byte at a time.
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { ++i; continue; }
        // A sequence cut off at the end stops the conversion, so its bytes are dropped.
        if (extra > 0 && i + extra >= text.size()) break; // truncated sequence at the end
        bool valid = true;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // After a bad continuation only the lead is skipped, so the next byte is tried again as a
        // lead.
        i += valid ? extra + 1 : 1;
        if (!valid) continue;
        // Characters outside the page are dropped without a trace.
        const int b = UnicodeToCp1252(cp);
        if (b >= 0) out += char(b);
    }
    return out;
}

bool Utf8ToCp1252Exact(const std::string& text, std::string& out) {
    std::string result;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp;
        size_t extra;
        uint32_t least; // the smallest code point of this length (longer forms are not UTF-8)
        if (c < 0x80) { cp = c; extra = 0; least = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; least = 0x80; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; least = 0x800; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; least = 0x10000; }
        else return false;
        // Any failure returns before out is assigned, because the result is built in a local
        // string.
        if (i + extra >= text.size()) return false; // truncated at the end
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms are refused: 0xC1 0x81 decodes to 0x41, which is below 0x80.
        if (cp < least) return false;
        const int b = UnicodeToCp1252(cp);
        if (b < 0) return false;
        result += char(b);
        i += extra + 1;
    }
    out = std::move(result);
    return true;
}

uint8_t Cp1252Lower(uint8_t byte) {
    if (byte >= 'A' && byte <= 'Z') return uint8_t(byte + 0x20);
    // 0xC0-0xDE move up by 0x20, except 0xD7, which stays as it is.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return uint8_t(byte + 0x20);
    switch (byte) {
    case 0x8A: return 0x9A; // Š
    case 0x8C: return 0x9C; // Œ
    case 0x8E: return 0x9E; // Ž
    case 0x9F: return 0xFF; // Ÿ
    default: return byte;
    }
}

} // namespace tb::codepage
