/*
 * Splits NUL-terminated text into tokens held in m_tokens and serves them around a cursor.
 * Tokenize scans left to right and picks each token's shape from its first byte. Every token goes
 * through Push, which cuts it to kMaxTokenLength bytes. LoadFile copies a file into a
 * NUL-terminated buffer and hands it to Tokenize. The readers (ReadFloat, ReadInt, ReadString,
 * ReadNamed*) all go through TokenAt, which yields "" outside the stream, so none of them moves
 * the cursor; only Tokenize, Clear, Seek and Next change it.
 */
#include "util/TokenStream.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/FileReader.h"

namespace tb {
namespace {

// Underscore counts as a letter, so "_a1" is one identifier; digits may follow the first letter
// but cannot start an identifier.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Collects one token's bytes, keeping at most kMaxTokenLength of them.
class TokenBuilder {
public:
    void Add(char c) {
        // Bytes past the cap are dropped, not rejected: a 20000-byte quoted text keeps its first
        // 16383 bytes.
        if (m_text.size() < TokenStream::kMaxTokenLength) m_text.push_back(c);
    }
    void Add(const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) Add(p[i]);
    }
    const std::string& Text() const { return m_text; }
    void Reset() { m_text.clear(); }

private:
    std::string m_text;
};

} // namespace

// Tokenize calls this first, so even a null text leaves an empty stream with the cursor at 0.
void TokenStream::Clear() {
    m_tokens.clear();
    m_cursor = 0;
}

void TokenStream::Push(const char* text, size_t length) {
    // The same cap as TokenBuilder, applied here to identifiers, numbers and comment bodies taken
    // straight from the text.
    if (length > kMaxTokenLength) length = kMaxTokenLength;
    m_tokens.push_back(string(text, length));
}

int TokenStream::Tokenize(const char* text, size_t sizeHint) {
    Clear();
    (void)sizeHint; // the token array grows as needed
    // A null text still reports 1, with the stream left empty by Clear.
    if (!text) return 1;
    const char* p = text;
    TokenBuilder tb;
    // Scanning ends at the first NUL; sizeHint plays no part.
    while (*p) {
        const char c = *p;
        // Whitespace only separates tokens and never becomes one.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++p;
            continue;
        }
        const char* start = p;
        if (IsLetter(c)) {
            while (IsLetter(*p) || IsDigit(*p)) ++p;
            // "abc12+" gives "abc12" here, and "+" on a later pass.
            Push(start, size_t(p - start));
        } else if (IsDigit(c)) {
            // Digits; a dot is taken in, and a digit after it continues the number.
            for (;;) {
                while (IsDigit(*p)) ++p;
                // Trace: "1.2.3" stays one token because each dot followed by a digit restarts the
                // loop; "3.x" gives "3." (the dot is already taken in) and then "x".
                if (*p != '.') break;
                ++p;
                if (!IsDigit(*p)) break;
            }
            Push(start, size_t(p - start));
        } else if (c == '=' || c == '!' || c == '^' || c == '%') {
            // Reading p[1] stays inside the text: p[0] is not NUL, so p[1] is at worst the
            // terminator.
            p += (p[1] == '=') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '*') {
            p += (p[1] == '/' || p[1] == '=') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '&' || c == '|' || c == '+' || c == '-') {
            // Doubled forms ("&&", "++", "--") and compound forms ("+=") take two bytes. A leading
            // "-" is always a separate token, which is why ReadFloat and ReadInt look for "-"
            // before the number.
            p += (p[1] == c || p[1] == '=') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '>') {
            // There are no three-byte forms, so ">>=" becomes ">>" then "=".
            p += (p[1] == '=' || p[1] == '>') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '<') {
            p += (p[1] == '=' || p[1] == '<') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '[') {
            p += (p[1] == ']') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '/' && p[1] == '/') {
            // Line comment: "//", then the rest of the line (ended by LF or CR LF, which are eaten).
            Push("//", 2);
            p += 2;
            const char* body = p;
            bool ended = false;
            // Only LF or CR LF ends the line; a lone CR stays in the body.
            while (*p) {
                if (*p == '\n') { ended = true; break; }
                if (*p == '\r' && p[1] == '\n') { ended = true; break; }
                ++p;
            }
            const size_t length = size_t(p - body);
            // An ended line always gives a body token, even an empty one. A "//" at the very end
            // of the text gives only the "//" token.
            if (ended || length > 0) Push(body, length);
            // Skips the terminator: 2 bytes for CR LF, 1 for LF.
            if (ended) p += (*p == '\r') ? 2 : 1;
        } else if (c == '/' && p[1] == '*') {
            Push("/*", 2);
            p += 2;
            const char* body = p;
            while (*p && !(p[0] == '*' && p[1] == '/')) ++p;
            const size_t length = size_t(p - body);
            if (*p) {
                Push(body, length);
                Push("*/", 2);
                p += 2;
            } else if (length > 0) {
                Push(body, length);
            }
        } else if (c == '/') {
            // A single "/" that does not start a comment, or "/=".
            p += (p[1] == '=') ? 2 : 1;
            Push(start, size_t(p - start));
        } else if (c == '"') {
            // The quote token, the text (escapes resolved, possibly empty) and the closing quote.
            Push("\"", 1);
            ++p;
            // The builder is reused across strings, so it must be emptied before each one.
            tb.Reset();
            bool closed = false;
            while (*p) {
                if (*p == '"') { closed = true; ++p; break; }
                if (*p == '\\') {
                    ++p;
                    // A backslash as the last byte of the text ends the string unclosed.
                    if (!*p) break;
                    const char e = *p++;
                    tb.Add(e == 'n' ? '\n' : e == 'r' ? '\r' : e);
                    continue;
                }
                tb.Add(*p++);
            }
            // The text token is pushed even when empty, so ReadString always finds the text at k +
            // 1; an unclosed string lacks only the closing quote.
            Push(tb.Text().data(), tb.Text().size());
            if (closed) Push("\"", 1);
        } else {
            // Every other byte (bytes of 0x80 and above included) is a token of its own.
            ++p;
            Push(start, 1);
        }
    }
    m_cursor = 0;
    return 1;
}

int TokenStream::LoadFile(const char* path) {
    FileReader reader;
    // Returning here skips Tokenize, so the previous tokens and cursor stay as they were.
    if (!path || !reader.Open(path) || reader.Size() == 0) return 0;
    // The extra zero byte is the terminator Tokenize needs; a NUL inside the file ends tokenizing
    // early.
    std::vector<char> text(reader.Size() + 1, '\0');
    std::memcpy(text.data(), reader.Data(), reader.Size());
    return Tokenize(text.data(), reader.Size());
}

bool TokenStream::Seek(int n, int origin) {
    // Computed in long long so m_cursor + n cannot overflow int before clamping.
    long long target;
    const long long count = Count();
    if (origin == 0) target = n;
    else if (origin == 1) target = (long long)m_cursor + n;
    else target = count - n - 1;
    if (target < 0) target = 0;
    // The cursor may equal count (the end) but never pass it: from 8, Seek(3, 1) gives 10 and
    // returns true.
    if (target > count) target = count;
    m_cursor = int(target);
    return m_cursor >= Count();
}

string TokenStream::Next() {
    // The token is read before advancing; at the end this is "" and the cursor stays put.
    string token = TokenAt(0);
    if (m_cursor < Count()) ++m_cursor;
    return token;
}

string TokenStream::TokenAt(int k) const {
    const long long index = (long long)m_cursor + k;
    if (index < 0 || index >= Count()) return string();
    return m_tokens[size_t(index)];
}

string TokenStream::UpperTokenAt(int k) const { return TokenAt(k).Upper(); }

float TokenStream::ReadFloat(int k) const {
    bool negative = false;
    if (TokenAt(k) == "-") {
        negative = true;
        ++k;
    }
    const string token = TokenAt(k);
    // The longest decimal prefix, as strtod reads it; words such as "inf" or "nan", which strtod
    // would also accept, are not numbers here, and values beyond the float range stop at its limit.
    const char first = token[0];
    // Rejects words that strtod would take, such as "inf" or "nan", and any token not starting
    // like a number.
    if (!IsDigit(first) && first != '.' && first != '+' && first != '-') return 0.0f;
    if ((first == '+' || first == '-') && !IsDigit(token[1]) && token[1] != '.') return 0.0f;
    double parsed = std::strtod(token.c_str(), nullptr);
    if (std::isnan(parsed)) parsed = 0.0;
    // Clamping before the float conversion keeps a 40-digit token within float range; it becomes
    // FLT_MAX.
    parsed = std::max(-double(FLT_MAX), std::min(double(FLT_MAX), parsed));
    const float value = float(parsed);
    // Negation comes after clamping, so "-" followed by a huge number gives -FLT_MAX.
    return negative ? -value : value;
}

int TokenStream::ReadInt(int k) const {
    bool negative = false;
    if (TokenAt(k) == "-") {
        negative = true;
        ++k;
    }
    const string token = TokenAt(k);
    if (token.empty()) return 0;
    long long value = 0;
    for (size_t i = 0; i < token.length(); ++i) {
        const char c = token[i];
        // Any non-digit, a dot included, makes the whole result 0: "3.5" reads as 0.
        if (!IsDigit(c)) return 0;
        // Beyond the int range the value stays at the largest int.
        if (value < INT_MAX) value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) value = INT_MAX;
    // The most negative result is -INT_MAX; INT_MIN cannot be produced.
    return negative ? -int(value) : int(value);
}

string TokenStream::ReadString(int k) const {
    if (TokenAt(k) != QuoteToken()) return string();
    string text = TokenAt(k + 1);
    // A closing quote directly followed by an opening one continues the string.
    while (TokenAt(k + 2) == QuoteToken() && TokenAt(k + 3) == QuoteToken()) {
        k += 3;
        text += TokenAt(k + 1);
    }
    return text;
}

bool TokenStream::NameMatches(const char* name, int k, bool exactCase) const {
    if (!name) return false;
    if (exactCase) {
        if (TokenAt(k) != name) return false;
    } else if (UpperTokenAt(k) != string(name).Upper()) {
        return false;
    }
    // "==" is a single token, so "x==1" does not match name x.
    return TokenAt(k + 1) == "=";
}

bool TokenStream::ReadNamedFloat(const char* name, float& out, int k, bool exactCase) const {
    if (!NameMatches(name, k, exactCase)) return false;
    // Once the name matches, out is overwritten even if the value does not parse (it becomes 0 or
    // ""), and the result is still true.
    out = ReadFloat(k + 2);
    return true;
}

bool TokenStream::ReadNamedInt(const char* name, int& out, int k, bool exactCase) const {
    if (!NameMatches(name, k, exactCase)) return false;
    out = ReadInt(k + 2);
    return true;
}

bool TokenStream::ReadNamedString(const char* name, string& out, int k, bool exactCase) const {
    if (!NameMatches(name, k, exactCase)) return false;
    out = ReadString(k + 2);
    return true;
}

} // namespace tb
