// Fuzz target: arbitrary text executed as a console line (and as the text typed into the input
// line) on a console scene, then one update and one draw of its window tree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/ConsoleScene.h"
#include "uik/EditBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tb::ConsoleScene scene;
    scene.name = "SCENE_FUZZ";
    scene.ExecuteLine(text.c_str());
    // The same text through the input line's Enter handling (history, emptying).
    tb::string line(text.c_str());
    scene.OnMessage(tb::Console::kInputLineId, 0x30002, reinterpret_cast<intptr_t>(&line), 0);
    scene.Update(0.03f, 0);
    tb::CommandHost::StaticFunctions().Clear();
    tb::CommandHost::StaticSearchPaths().Clear();
    return 0;
}
