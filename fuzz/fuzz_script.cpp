// Fuzz target: arbitrary text tokenized, compiled for its function definitions and executed on a
// host that records the words it is offered.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/CommandHost.h"

namespace {

class RecordingHost : public tb::CommandHost {
public:
    int HandleCommand(tb::TokenStream& tokens) override {
        const tb::string word = tokens.UpperTokenAt(0);
        if (word == "HIT") {
            ++hits;
            return 1;
        }
        // Exercise the readers at a few offsets as commands do.
        float f = 0;
        int i = 0;
        tb::string s;
        tokens.ReadNamedFloat("F", f, 1);
        tokens.ReadNamedInt("I", i, 2);
        tokens.ReadNamedString("S", s, 0);
        return tb::CommandHost::HandleCommand(tokens);
    }
    long hits = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RecordingHost host;
    host.CompileText(text.c_str(), false);
    host.ExecuteLine(text.c_str());
    // Nothing may stay behind in the process-wide state.
    tb::CommandHost::StaticFunctions().Clear();
    tb::CommandHost::StaticSearchPaths().Clear();
    return 0;
}
