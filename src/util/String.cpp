/*
 * Implements the string operations that need more than one line: ASCII-only case conversion,
 * clamped substrings, signed byte comparison, and integer and float formatting.
 */
#include "util/String.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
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
    // A count at or past the length returns the whole string; right(2) on "abcd" gives "cd".
    if (count >= m_text.size()) return *this;
    return string(m_text.substr(m_text.size() - count));
}

string string::mid(size_t start, size_t count) const {
    // A start past the end gives an empty string instead of the exception std::string::substr
    // would throw.
    if (start >= m_text.size()) return string();
    return string(m_text.substr(start, count));
}

int string::Compare(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Casting to signed char makes bytes 0x80 and above sort before ASCII.
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        if (ca != cb) {
            // The terminator is tested before the signed comparison, because a byte above 0x7F is
            // negative and would otherwise sort before the end of the shorter string.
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
    // Negating in unsigned arithmetic also covers the most negative value, whose magnitude does
    // not fit in long long.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    char digits[72];
    int n = 0;
    do {
        const int d = int(magnitude % unsigned(radix));
        // Digits are stored least significant first and reversed on output: 255 in radix 16 gives
        // "ff".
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
    // Seven significant digits, rounded by the C library ("d.dddddde+XX"), then written out as a
    // plain decimal: the command language reads no exponents, so 1e-05 must be 0.00001.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", value);
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    // The leading digit plus the six after the point: "1.234500e+01" gives digits "1234500" and
    // exponent 1.
    const std::string digits = std::string(1, p[0]) + std::string(p + 2, 6);
    const char* e = std::strchr(p, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    std::string whole, fraction;
    if (exponent < 0) {
        whole = "0";
        // For 1e-05, exponent -5 puts four zeros before the digits, giving "00001000000", which is
        // trimmed to "00001".
        fraction = std::string(size_t(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= int(digits.size())) {
        // The point falls at or past the last digit, so zeros are appended: 1e+08 becomes
        // "100000000", then "100000000.0".
        whole = digits + std::string(size_t(exponent + 1) - digits.size(), '0');
    } else {
        // "1.234500e+01" splits into "12" and "34500", which is trimmed to "12.345".
        whole = digits.substr(0, size_t(exponent) + 1);
        fraction = digits.substr(size_t(exponent) + 1);
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (fraction.empty()) fraction = "0";
    return string((negative ? "-" : "") + whole + "." + fraction);
}

} // namespace tb
