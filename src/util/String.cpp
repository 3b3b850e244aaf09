#include "util/String.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tb {

void string::MakeUpper() {
    for (char& c : m_text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
}

void string::MakeLower() {
    for (char& c : m_text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
}

string string::Upper() const {
    string copy(*this);
    copy.MakeUpper();
    return copy;
}

string string::Lower() const {
    string copy(*this);
    copy.MakeLower();
    return copy;
}

string string::right(size_t count) const {
    if (count >= m_text.size()) return *this;
    return string(m_text.substr(m_text.size() - count));
}

string string::mid(size_t start, size_t count) const {
    if (start >= m_text.size()) return string();
    return string(m_text.substr(start, count));
}

int string::Compare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        if (ca != cb) {
            if (ca == 0) return -1;
            if (cb == 0) return 1;
            return ca < cb ? -1 : 1;
        }
        if (ca == 0) return 0;
    }
}

string string::FromInt(long long value, int radix, int minWidth) {
    if (radix < 2 || radix > 36) radix = 10;
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    char digits[72];
    int n = 0;
    do {
        const int d = int(magnitude % unsigned(radix));
        digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        magnitude /= unsigned(radix);
    } while (magnitude != 0 && n < 64);
    while (n < minWidth && n < 64) digits[n++] = '0';
    std::string text;
    if (negative) text += '-';
    while (n > 0) text += digits[--n];
    return string(text);
}

string string::FromFloat(double value) {
    if (std::isnan(value)) return string("-NaN");
    if (std::isinf(value)) return string(value > 0 ? "1.#INF" : "-1.#INF");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    std::string text(buffer);
    const bool exponent = text.find_first_of("eE") != std::string::npos;
    if (!exponent && text.find('.') == std::string::npos) text += ".0";
    return string(text);
}

} // namespace tb
