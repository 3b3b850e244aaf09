// Fuzz target: the font definition reader over arbitrary text, then resolving and measuring with it,
// and the same text read as a combination of its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "uik/FontDefine.h"
#include "uik/FontDefineCache.h"
#include "util/TokenStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        tb::FontDefine definitions;
        definitions.LoadText("Fuzz\\FontDefine.txt", text.c_str());
        for (const char* set : {"DEFAULT", "TestFont", "x"})
            for (const char* situation : {"NORMAL", "HILIGHT", "y"})
                if (tb::FontCombination* c = definitions.Resolve(set, situation)) {
                    c->GetTextWidth("Ab\ncd");
                    c->GetTextHeight("Ab\ncd");
                }
        tb::TokenStream tokens;
        tokens.Tokenize(text.c_str());
        tb::FontCombination combination;
        combination.ReadBody(tokens, "Fuzz\\");
        combination.LoadFonts();
    }
    tb::FontCache::Clear();
    return 0;
}
