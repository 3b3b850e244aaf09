// Colours as one 32-bit word 0x00RRGGBB, and their conversions to R5G6B5 pixels and GDI order.
#pragma once

#include <cstdint>

namespace tb {

struct Color {
    uint32_t value = 0;

    constexpr Color() = default;
    constexpr explicit Color(uint32_t rgb) : value(rgb & 0xFFFFFFu) {}
    static constexpr Color FromRgb(int r, int g, int b) {
        return Color((uint32_t(r & 0xFF) << 16) | (uint32_t(g & 0xFF) << 8) | uint32_t(b & 0xFF));
    }

    constexpr int R() const { return int((value >> 16) & 0xFF); }
    constexpr int G() const { return int((value >> 8) & 0xFF); }
    constexpr int B() const { return int(value & 0xFF); }

    // Top 5, 6 and 5 bits of red, green and blue.
    constexpr uint16_t ToPixel() const {
        return uint16_t(((value >> 19) << 11) | (((value >> 10) << 5) & 0x7E0) | ((value >> 3) & 0x1F));
    }
    // R8 = R5 << 3, G8 = G6 << 2, B8 = B5 << 3 (the low bits stay zero).
    static constexpr Color FromPixel(uint16_t pixel) {
        return FromRgb(((pixel >> 11) & 0x1F) << 3, ((pixel >> 5) & 0x3F) << 2, (pixel & 0x1F) << 3);
    }
    // GDI's COLORREF keeps red in the low byte: red and blue swapped.
    constexpr uint32_t ToGdi() const { return uint32_t(R()) | (uint32_t(G()) << 8) | (uint32_t(B()) << 16); }

    friend constexpr bool operator==(Color a, Color b) { return a.value == b.value; }
    friend constexpr bool operator!=(Color a, Color b) { return a.value != b.value; }
};

} // namespace tb
