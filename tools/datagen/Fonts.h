// Bitmap font building for the generator (see Fonts.cpp).
#pragma once

#include <string>
#include <vector>

#include "datagen/Context.h"

namespace tb::datagen {

struct FontVariant {
    std::string gifName;
    uint32_t color;
    bool outlined = false;
    uint32_t outlineColor = 0;
};

struct FontSpec {
    std::string folder;   // game folder with trailing "\"
    std::string pgfName;
    std::string faceName; // stored in the .pgf
    std::string faceFile; // DejaVu file
    int pixelSize;
    int lineHeight;
    int outline;          // px of outline room around each glyph (0 = none)
    std::vector<FontVariant> variants;
};

void MakeBitmapFont(Context& ctx, const FontSpec& spec);

} // namespace tb::datagen
