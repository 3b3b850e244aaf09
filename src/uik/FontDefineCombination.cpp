/*
 * Parses the body of a font combination: a background and a foreground layer, each naming a bitmap
 * font file and image or describing a system font. ReadBody and ReadLayer fill in the file names,
 * offsets and system fonts. LoadFonts must run afterwards to turn the names into font pointers,
 * taking bitmap fonts from the shared FontCache and system fonts from the combination's own
 * objects. ReadSystemFontBlock turns symbolic constant names into numbers through small lookup
 * tables. Drawing paints the background layer first and the foreground over it.
 */
#include "uik/FontDefineCombination.h"

#include <vector>

#include "gfx/Gf2D.h"
#include "gfx/Surface.h"
#include "uik/FontDefineCache.h"
#include "uik/FontDefineText.h"
#include "util/FileReader.h"
#include "util/TokenStream.h"

namespace tb {
namespace {

// Pairs a constant's name with its number for the lookup tables below.
struct Symbol {
    const char* name;
    int value;
};

// GDI's published values for the constants a SYSTEMFONT block may name.
const Symbol kWeights[] = {
    {"FW_DONTCARE", 0},    {"FW_THIN", 100},      {"FW_EXTRALIGHT", 200}, {"FW_LIGHT", 300},
    {"FW_NORMAL", 400},    {"FW_MEDIUM", 500},    {"FW_SEMIBOLD", 600},   {"FW_BOLD", 700},
    {"FW_EXTRABOLD", 800}, {"FW_HEAVY", 900},     {"FW_ULTRALIGHT", 200}, {"FW_REGULAR", 400},
    {"FW_DEMIBOLD", 600},  {"FW_ULTRABOLD", 800}, {"FW_BLACK", 900},
};
const Symbol kCharSets[] = {
    {"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
    {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},    {"HANGUL_CHARSET", 129},
    {"GB2312_CHARSET", 134},     {"CHINESEBIG5_CHARSET", 136}, {"OEM_CHARSET", 255},
    {"JOHAB_CHARSET", 130},      {"HEBREW_CHARSET", 177},     {"ARABIC_CHARSET", 178},
    {"GREEK_CHARSET", 161},      {"TURKISH_CHARSET", 162},    {"VIETNAMESE_CHARSET", 163},
    {"THAI_CHARSET", 222},       {"EASTEUROPE_CHARSET", 238}, {"RUSSIAN_CHARSET", 204},
    {"MAC_CHARSET", 77},         {"BALTIC_CHARSET", 186},
};
const Symbol kOutPrecisions[] = {
    {"OUT_DEFAULT_PRECIS", 0}, {"OUT_STRING_PRECIS", 1}, {"OUT_CHARACTER_PRECIS", 2}, {"OUT_STROKE_PRECIS", 3},
    {"OUT_TT_PRECIS", 4},      {"OUT_DEVICE_PRECIS", 5}, {"OUT_RASTER_PRECIS", 6},    {"OUT_TT_ONLY_PRECIS", 7},
    {"OUT_OUTLINE_PRECIS", 8}, {"OUT_SCREEN_OUTLINE_PRECIS", 9},
};
const Symbol kClipPrecisions[] = {
    {"CLIP_DEFAULT_PRECIS", 0}, {"CLIP_CHARACTER_PRECIS", 1}, {"CLIP_STROKE_PRECIS", 2}, {"CLIP_MASK", 15},
    {"CLIP_LH_ANGLES", 16},     {"CLIP_TT_ALWAYS", 32},       {"CLIP_EMBEDDED", 128},
};
const Symbol kQualities[] = {
    {"DEFAULT_QUALITY", 0}, {"DRAFT_QUALITY", 1}, {"PROOF_QUALITY", 2}, {"NONANTIALIASED_QUALITY", 3},
    {"ANTIALIASED_QUALITY", 4},
};
const Symbol kPitches[] = {{"DEFAULT_PITCH", 0}, {"FIXED_PITCH", 1}, {"VARIABLE_PITCH", 2}};

// Linear scan by exact name; value is left untouched when the name is missing.
template <size_t N>
bool Find(const Symbol (&table)[N], const string& name, int& value) {
    for (const Symbol& s : table)
        if (name == s.name) {
            value = s.value;
            return true;
        }
    return false;
}

} // namespace

// Key and symbol are upper-cased, so the file may write them in any case. An unknown key or symbol
// returns false and leaves value alone.
bool LookUpFontSymbol(const string& key, const string& name, int& value) {
    const string k = key.Upper(), n = name.Upper();
    if (k == "WEIGHT") return Find(kWeights, n, value);
    if (k == "CHARSET") return Find(kCharSets, n, value);
    if (k == "OUTPUTPRECISION") return Find(kOutPrecisions, n, value);
    if (k == "CLIPPRECISION") return Find(kClipPrecisions, n, value);
    if (k == "QUALITY") return Find(kQualities, n, value);
    if (k == "PITCHANDFAMILY") return Find(kPitches, n, value);
    return false;
}

// Skips forward to the SYSTEMFONT word and its opening brace, returning 0 if either is missing.
// Otherwise it reads up to the closing brace, steps past it and returns 1. Fields not named in the
// block keep desc's earlier values.
int ReadSystemFontBlock(TokenStream& tokens, FontDesc& desc) {
    while (!tokens.AtEnd() && tokens.UpperTokenAt(0) != "SYSTEMFONT") fontdef::Step(tokens);
    if (tokens.AtEnd()) return 0;
    while (!tokens.AtEnd() && tokens.TokenAt(0) != "{") fontdef::Step(tokens);
    if (tokens.AtEnd()) return 0;
    tokens.Seek(1, 1);
    // The colour is read as three integers starting from the current text colour, then packed at
    // the end. Each component is cast to a byte, so 300 becomes 44.
    int red = desc.textColor.R(), green = desc.textColor.G(), blue = desc.textColor.B();
    struct IntKey {
        const char* name;
        int* field;
    };
    const IntKey plain[] = {
        {"HEIGHT", &desc.height},       {"WIDTH", &desc.width},         {"ESCAPEMENT", &desc.escapement},
        {"ORIENTATION", &desc.orientation}, {"ITALIC", &desc.italic},   {"UNDERLINE", &desc.underline},
        {"STRIKEOUT", &desc.strikeOut}, {"RED", &red},                  {"GREEN", &green},
        {"BLUE", &blue},
    };
    const IntKey symbolic[] = {
        {"WEIGHT", &desc.weight},           {"CHARSET", &desc.charSet},
        {"OUTPUTPRECISION", &desc.outPrecision}, {"CLIPPRECISION", &desc.clipPrecision},
        {"QUALITY", &desc.quality},         {"PITCHANDFAMILY", &desc.pitchAndFamily},
    };
    // Each pass tries NAME, then the plain integer keys, then the symbolic ones, stopping at the
    // first match, and then steps one token.
    while (!tokens.AtEnd() && tokens.TokenAt(0) != "}") {
        string name;
        bool matched = tokens.ReadNamedString("NAME", name);
        if (matched) desc.faceName = name;
        for (const IntKey& key : plain) {
            if (matched) break;
            matched = tokens.ReadNamedInt(key.name, *key.field);
        }
        for (const IntKey& key : symbolic) {
            if (matched) break;
            // A symbolic key takes a constant name, such as WEIGHT FW_BOLD, or falls back to
            // reading a plain number when the name is unknown.
            if (tokens.UpperTokenAt(0) != key.name) continue;
            int value = 0;
            // The symbol two places after the key counts whatever stands between.
            if (LookUpFontSymbol(key.name, tokens.UpperTokenAt(2), value)) {
                *key.field = value;
                matched = true;
            } else {
                matched = tokens.ReadNamedInt(key.name, *key.field);
            }
        }
        fontdef::Step(tokens);
    }
    tokens.Seek(1, 1);
    desc.textColor = Color::FromRgb(uint8_t(red), uint8_t(green), uint8_t(blue));
    return 1;
}

FontCombination::FontCombination() = default;
FontCombination::~FontCombination() = default;

// References pick the BG or FG fields, so one parser serves both layers. A closing brace met
// before the layer's own brace ends the layer without being consumed, leaving it for ReadBody.
void FontCombination::ReadLayer(TokenStream& tokens, const string& folder, bool foreground) {
    while (!tokens.AtEnd() && tokens.TokenAt(0) != "{") {
        if (tokens.TokenAt(0) == "}") return; // a layer word without a block
        fontdef::Step(tokens);
    }
    if (tokens.AtEnd()) return;
    tokens.Seek(1, 1);
    Vec2& offset = foreground ? fgOffset : bgOffset;
    string& fontFile = foreground ? fgFontFile : bgFontFile;
    string& imageFile = foreground ? fgImageFile : bgImageFile;
    std::unique_ptr<Font>& system = foreground ? m_fgSystem : m_bgSystem;
    while (!tokens.AtEnd()) {
        if (tokens.TokenAt(0) == "}") {
            tokens.Seek(1, 1);
            return;
        }
        int number = 0;
        string text;
        if (tokens.ReadNamedInt("RTX", number)) {
            offset.x = float(number);
        } else if (tokens.ReadNamedInt("RTY", number)) {
            offset.y = float(number);
        } else if (tokens.ReadNamedString("FONTFILE", text)) {
            // File names are taken relative to the definition file's folder; an empty value keeps
            // the earlier name.
            if (!text.empty()) fontFile = folder + text;
        } else if (tokens.ReadNamedString("IMGFILE", text)) {
            if (!text.empty()) imageFile = folder + text;
        } else if (tokens.UpperTokenAt(0) == "SYSTEMFONT") {
            FontDesc desc;
            // The marker name tells LoadFonts to use this layer's own system font rather than the
            // cache. Any earlier system font for the layer is dropped first, and the layer stays
            // without one if the block cannot be read.
            fontFile = kSystemFont;
            system.reset();
            if (ReadSystemFontBlock(tokens, desc)) {
                system = std::make_unique<Font>();
                system->CreateGdi(desc);
            }
            // No extra step here, because the system font reader has already moved past its
            // closing brace.
            continue;
        }
        fontdef::Step(tokens);
    }
}

// Returns 0 only when no opening brace is found; a body without its closing brace is read to the
// end of the tokens and still returns 1.
int FontCombination::ReadBody(TokenStream& tokens, const string& folder) {
    while (!tokens.AtEnd() && tokens.TokenAt(0) != "{") fontdef::Step(tokens);
    if (tokens.AtEnd()) return 0;
    tokens.Seek(1, 1);
    while (!tokens.AtEnd()) {
        const string word = tokens.UpperTokenAt(0);
        if (word == "}") {
            tokens.Seek(1, 1);
            break;
        }
        if (word == "BG" || word == "FG") {
            tokens.Seek(1, 1);
            ReadLayer(tokens, folder, word == "FG");
            continue;
        }
        fontdef::Step(tokens);
    }
    return 1;
}

// valid records only whether either layer names a font, so it can be 1 while a cache load gave a
// null pointer. Call this after ReadBody, or after changing the file fields.
int FontCombination::LoadFonts() {
    valid = (!fgFontFile.empty() || !bgFontFile.empty()) ? 1 : 0;
    fgFont = bgFont = nullptr;
    if (fgFontFile == kSystemFont) fgFont = m_fgSystem.get();
    else if (!fgFontFile.empty()) fgFont = FontCache::Get(fgFontFile, fgImageFile);
    if (bgFontFile == kSystemFont) bgFont = m_bgSystem.get();
    else if (!bgFontFile.empty()) bgFont = FontCache::Get(bgFontFile, bgImageFile);
    return valid;
}

// Empty or unreadable files give 0; names inside the file are resolved against the file's own
// folder.
int FontCombination::LoadFromFile(const char* path) {
    FileReader reader;
    if (!path || !reader.Open(path) || reader.Size() == 0) return 0;
    std::vector<char> text(reader.Size() + 1, '\0');
    reader.Read(text.data(), reader.Size());
    TokenStream tokens;
    tokens.Tokenize(text.data(), reader.Size());
    if (!ReadBody(tokens, fontdef::FolderOf(path))) return 0;
    return LoadFonts();
}

// Background first, so the foreground lands on top. Positions are truncated toward zero to whole
// pixels, e.g. x 10.7 with offset 1 draws at 11.
int FontCombination::Draw(Gf2D& device, float x, float y, const char* text, int useAlpha, float alpha) {
    if (bgFont)
        bgFont->DrawTextClipped(device, float(int(x + bgOffset.x)), float(int(y + bgOffset.y)), text, useAlpha, alpha);
    if (fgFont)
        fgFont->DrawTextClipped(device, float(int(x + fgOffset.x)), float(int(y + fgOffset.y)), text, useAlpha, alpha);
    return 1;
}

int FontCombination::DrawOnSurface(Surface& target, int x, int y, const char* text, int useAlpha, float alpha) {
    if (bgFont) bgFont->DrawText(target, int(float(x) + bgOffset.x), int(float(y) + bgOffset.y), text, useAlpha, alpha);
    if (fgFont) fgFont->DrawText(target, int(float(x) + fgOffset.x), int(float(y) + fgOffset.y), text, useAlpha, alpha);
    return 1;
}

// Measurement uses MainFont only and gives 0 when there is none.
int FontCombination::GetTextWidth(const char* text) {
    Font* font = MainFont();
    return font ? font->GetTextWidth(text) : 0;
}

int FontCombination::GetTextHeight(const char* text) {
    Font* font = MainFont();
    return font ? font->GetTextHeight(text) : 0;
}

} // namespace tb
