// Small helpers the font definition readers share for walking token streams.
#pragma once

#include "util/String.h"
#include "util/TokenStream.h"

namespace tb::fontdef {

// One position on; a quoted string is stepped over whole, so its text never reads as a brace.
inline void Step(TokenStream& tokens) {
    tokens.Seek(tokens.TokenAt(0) == TokenStream::QuoteToken() ? 3 : 1, 1);
}

// Skips a block: up to its "{" (stopping at a "}" that closes the enclosing block), then to the
// matching "}", leaving the cursor after it.
inline void SkipBlock(TokenStream& tokens) {
    while (!tokens.AtEnd() && tokens.TokenAt(0) != "{") {
        if (tokens.TokenAt(0) == "}") return;
        Step(tokens);
    }
    int depth = 0;
    while (!tokens.AtEnd()) {
        const string token = tokens.TokenAt(0);
        if (token == "{") ++depth;
        else if (token == "}" && --depth == 0) {
            tokens.Seek(1, 1);
            return;
        }
        Step(tokens);
    }
}

// Everything up to and including the last backslash (or slash) of a path.
inline string FolderOf(const char* path) {
    const string p(path ? path : "");
    for (size_t i = p.length(); i-- > 0;)
        if (p[i] == '\\' || p[i] == '/') return p.mid(0, i + 1);
    return string();
}

} // namespace tb::fontdef
