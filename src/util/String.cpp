#include "util/String.h"

#include <algorithm>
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
    // Seven significant digits in plain notation, never with an exponent (the command language
    // could not read "1e+29" back): the integer part in full, then as many fraction digits as make
    // seven in all; below 1, seven fraction digits.
    const double magnitude = std::fabs(value);
    int integerDigits = 0;
    for (double power = 1.0; magnitude >= power && integerDigits < 400; power *= 10.0) ++integerDigits;
    char buffer[420];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, 7 - integerDigits), value);
    std::string text(buffer);
    // Trailing zeros go, but one digit stays after the point.
    if (text.find('.') == std::string::npos) text += ".0";
    while (text.size() > 2 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    return string(text);
}

} // namespace tb
