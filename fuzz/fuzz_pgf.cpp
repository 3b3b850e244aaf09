// Fuzz target: the .pgf loader (text form first, then the binary layout), then text drawn and measured.
#include <cstddef>
#include <cstdint>

#include "gfx/Font.h"
#include "gfx/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::Font font;
    font.LoadPgfBytes("Fuzz\\font.pgf", data, size);
    tb::Surface target;
    target.Create(64, 32);
    target.CreateGC();
    static const char kText[] = "Ab \xBB\xD4\xE8\xA1\xE8\xD3\n\xC1\xD3 x";
    font.DrawText(target, 3, 4, kText);
    font.GetTextWidth(kText);
    font.GetTextHeight(kText);
    return 0;
}
