// The program's text type: a NUL-terminated byte string with the conversions the game relies on.
#pragma once

#include <cstddef>
#include <string>

namespace tb {

// Bytes, not characters: text is single-byte code-page text (Windows-1252, TIS-620 for Thai).
// Ordering is byte by byte as signed chars, a proper prefix first, matching the sorted registries.
class string {
public:
    string() = default;
    string(const char* text) : m_text(text ? text : "") {}
    string(const char* text, size_t length) : m_text(text ? std::string(text, length) : std::string()) {}
    string(const std::string& text) : m_text(text) {}

    string& operator=(const char* text) { m_text = text ? text : ""; return *this; }

    const char* c_str() const { return m_text.c_str(); }
    size_t length() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    char at(size_t index) const { return index < m_text.size() ? m_text[index] : '\0'; }
    char operator[](size_t index) const { return at(index); }
    const std::string& std() const { return m_text; }

    // Only a-z / A-Z change; other bytes (including code-page letters) stay as they are.
    void MakeUpper();
    void MakeLower();
    string Upper() const;
    string Lower() const;

    string right(size_t count) const;
    string mid(size_t start, size_t count = std::string::npos) const;

    string& append(const string& other) { m_text += other.m_text; return *this; }
    string& append(const char* text, size_t length) { m_text.append(text, length); return *this; }
    string& operator+=(const string& other) { return append(other); }
    string& operator+=(const char* text) { m_text += text ? text : ""; return *this; }
    string& operator+=(char c) { m_text += c; return *this; }

    friend string operator+(const string& a, const string& b) { return string(a.m_text + b.m_text); }
    friend string operator+(const string& a, const char* b) { return string(a.m_text + (b ? b : "")); }
    friend string operator+(const char* a, const string& b) { return string((a ? a : "") + b.m_text); }

    friend bool operator==(const string& a, const string& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const string& a, const string& b) { return a.m_text != b.m_text; }
    friend bool operator==(const string& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator!=(const string& a, const char* b) { return !(a == b); }
    friend bool operator<(const string& a, const string& b) { return Compare(a.c_str(), b.c_str()) < 0; }

    // Signed-char byte order; a proper prefix sorts before the longer text.
    static int Compare(const char* a, const char* b);

    // Integer in radix 2..36 (lower-case digits), left-padded with zeros to at least minWidth digits.
    static string FromInt(long long value, int radix = 10, int minWidth = 0);
    // Up to seven significant digits, trailing zeros removed but one digit kept after the point:
    // 3.0 gives "3.0", 0.25 gives "0.25"; infinities and NaN as "1.#INF", "-1.#INF", "-NaN".
    static string FromFloat(double value);

private:
    std::string m_text;
};

} // namespace tb
