// The command language's token stream: tokenizer, cursor and the argument readers commands use.
#pragma once

#include <cstddef>

#include "util/GrowArray.h"
#include "util/String.h"

namespace tb {

// Splits a text into the language's tokens and offers them around a cursor. Comments and the
// quote marks of strings are tokens of their own (a string is the three tokens quote, text, quote).
// Readers look at fixed offsets from the cursor and never move it.
class TokenStream {
public:
    // Longest token kept; the rest of a longer token is dropped.
    static constexpr size_t kMaxTokenLength = 16383;

    TokenStream() = default;
    TokenStream(const TokenStream&) = delete;
    TokenStream& operator=(const TokenStream&) = delete;

    // Clears the stream, scans text up to its NUL and sets the cursor to 0. sizeHint (0 = the text's
    // length) only sizes the working storage.
    int Tokenize(const char* text, size_t sizeHint = 0);
    // Packed-or-plain file read whole and tokenized. 0, stream unchanged, when the file cannot be
    // opened or is empty.
    int LoadFile(const char* path);
    void Clear();

    // origin 0: cursor = n; 1: cursor += n; -1: cursor = count - n - 1; clamped to 0..count.
    // True when the cursor is then at the end.
    bool Seek(int n, int origin);
    int Cursor() const { return m_cursor; }
    int Count() const { return int(m_tokens.size()); }
    bool AtEnd() const { return m_cursor >= Count(); }

    // The token at the cursor ("" at the end); the second form then advances the cursor by one.
    string Current() const { return TokenAt(0); }
    string Next();

    // The token at cursor + k as written, or "" outside the stream.
    string TokenAt(int k) const;
    // The same with a-z upper-cased.
    string UpperTokenAt(int k) const;
    // Absolute access, for loaders that walk the stream themselves.
    const string& Token(int index) const { return m_tokens[size_t(index)]; }

    // "-" at k negates the token at k + 1. Floats: longest numeric prefix (strtod), 0 without one.
    // Ints: the whole token must be decimal digits, else 0.
    float ReadFloat(int k) const;
    int ReadInt(int k) const;
    // The text of the quoted string starting at k (adjacent quoted strings joined), or "".
    string ReadString(int k) const;

    // True when the token at k is name and the token at k + 1 is "="; out then receives the value at
    // k + 2. Unless exactCase, the comparison ignores letter case. out is unchanged on false.
    bool ReadNamedFloat(const char* name, float& out, int k = 0, bool exactCase = false) const;
    bool ReadNamedInt(const char* name, int& out, int k = 0, bool exactCase = false) const;
    bool ReadNamedString(const char* name, string& out, int k = 0, bool exactCase = false) const;

    // The quote token (a lone double quote).
    static const char* QuoteToken() { return "\""; }

private:
    bool NameMatches(const char* name, int k, bool exactCase) const;
    void Push(const char* text, size_t length);

    GrowArray<string> m_tokens;
    int m_cursor = 0;
};

} // namespace tb
