// A small stand-in for the generated UIK data: bevelled nine-piece widget pictures, a check mark,
// and a bitmap font rendered from the system's outline face, written into the working folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/Font.h"
#include "gfx/SpriteFile.h"
#include "gfx/PgfFixture.h"
#include "platform/FileSystem.h"
#include "util/ByteWriter.h"

namespace tb::test {

// Channels are ints, and EncodeTga casts each one to uint8_t, so a value above 255 wraps.
struct Rgb {
    int r, g, b;
};

// An uncompressed 24-bit TGA, rows bottom-up. pixel(x, y) gives the colour of the top-down pixel.
template <typename PixelFn>
inline std::vector<uint8_t> EncodeTga(int w, int h, PixelFn pixel) {
    // This is the 18-byte TGA header: image type 2, width and height as 16-bit little-endian
    // fields, 24 bits per pixel, and a descriptor of 0, which leaves the rows stored bottom-up.
    std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                uint8_t(w & 0xFF), uint8_t(w >> 8), uint8_t(h & 0xFF), uint8_t(h >> 8), 24, 0};
    // Rows are written from h - 1 down to 0, so the first row in the file is the bottom one, while
    // pixel() still receives top-down coordinates.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = pixel(x, y);
            // Channels are stored in blue, green, red order.
            out.push_back(uint8_t(c.b));
            out.push_back(uint8_t(c.g));
            out.push_back(uint8_t(c.r));
        }
    return out;
}

// Each parent folder is created as its backslash is reached: for "UIK\Data\x.tga" that is "UIK",
// then "UIK\Data". A leading backslash is skipped because the prefix is still empty.
inline void WriteGameFile(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    std::string folder;
    for (char c : gamePath) {
        if (c == '\\' && !folder.empty()) fs::MakeDirectory(folder.c_str());
        folder += c;
    }
    fs::WriteFileAtomic(gamePath.c_str(), bytes.data(), bytes.size());
}

// A 22 x 22 bevelled square (1-pixel outline, 3-pixel border, 16 x 16 centre) cut into the nine
// pieces: corners at their quadrant offsets, edges outside their line, the centre at (0, 0).
inline SpriteDef NinePiece(const std::string& key, Rgb fill, Rgb light, Rgb dark, Rgb outline) {
    // Ring 0 and ring 21 become the outline, and 3..18 on both axes becomes the fill. Between them
    // a pixel is light when it is at least as close to the top or left as to the bottom or right.
    // For example, (1, 20) has toLight = toDark = 1, so it is light.
    const int S = 22, B = 3;
    const std::string image = "UIK\\Data\\Fixture\\" + key + ".tga";
    WriteGameFile(image, EncodeTga(S, S, [&](int x, int y) {
        if (x == 0 || y == 0 || x == S - 1 || y == S - 1) return outline;
        if (x >= B && y >= B && x < S - B && y < S - B) return fill;
        const int toLight = std::min(x, y), toDark = std::min(S - 1 - x, S - 1 - y);
        return toLight <= toDark ? light : dark;
    }));
    struct Piece {
        int x, y, w, h;
        float ox, oy;
    };
    // Corners come first, then the left, top, right and bottom edges, then the centre; they become
    // actions P0..P8. For example, the top-left corner is image rect (0, 0)-(2, 2) drawn at (-3,
    // -3), up and left of the origin.
    const Piece pieces[9] = {
        {0, 0, B, B, -B, -B},      {S - B, 0, B, B, 0, -B},     {0, S - B, B, B, -B, 0},
        {S - B, S - B, B, B, 0, 0}, {0, B, B, 16, -B, 0},         {B, 0, 16, B, 0, -B},
        {S - B, B, B, 16, 0, 0},   {B, S - B, 16, B, 0, 0},     {B, B, 16, 16, 0, 0},
    };
    SpriteDef sprite{string(key.c_str())};
    for (int i = 0; i < 9; ++i) {
        const Piece& p = pieces[i];
        LayerDef layer("L0");
        // WithRect takes inclusive right and bottom edges, hence p.x + p.w - 1.
        layer.AddPicture(0.0f, PictureDef(string(image.c_str())).WithRect(p.x, p.y, p.x + p.w - 1, p.y + p.h - 1));
        layer.AddPosition(0.0f, Vec2(p.ox, p.oy));
        sprite.AddAction(ActionDef(string(("P" + std::to_string(i)).c_str())).AddLayer(layer));
    }
    return sprite;
}

// A centred 10 x 10 mark (check or press) as an extra piece of a check-box sprite.
inline void AddMark(SpriteDef& sprite, const std::string& name, Rgb colour, bool cross) {
    const std::string image = "UIK\\Data\\Fixture\\" + name + ".tga";
    WriteGameFile(image, EncodeTga(10, 10, [&](int x, int y) {
        // The cross is both diagonals, each thickened to two pixels by x == y + 1 and x + y == 10.
        // The press mark is the 6 x 6 square spanning 2..7.
        const bool on = cross ? (x == y || x + y == 9 || x == y + 1 || x + y == 10) : (x > 1 && y > 1 && x < 8 && y < 8);
        return on ? colour : Rgb{255, 0, 255};
    }));
    LayerDef layer("L0");
    layer.AddPicture(0.0f, PictureDef(string(image.c_str()), 0xFF00FF, 1));
    // An offset of -5 centres the 10 x 10 mark on the sprite's origin.
    layer.AddPosition(0.0f, Vec2(-5.0f, -5.0f));
    sprite.AddAction(ActionDef(string(name.c_str())).AddLayer(layer));
}

// One sprite per widget state. The pressed button passes its light and dark colours swapped
// relative to the normal one. The check box sprite gets CHECK and PRESS actions after its nine
// pieces.
inline void WriteUikCollection() {
    const Rgb black{12, 14, 20};
    CollectionDef c;
    c.AddSprite(NinePiece("BUTTON_001_N", {64, 84, 132}, {140, 160, 210}, {28, 36, 66}, black));
    c.AddSprite(NinePiece("BUTTON_001_H", {92, 124, 196}, {180, 200, 245}, {40, 56, 100}, black));
    c.AddSprite(NinePiece("BUTTON_001_P", {44, 58, 96}, {24, 30, 52}, {120, 140, 190}, black));
    c.AddSprite(NinePiece("DIALOG_001", {44, 50, 62}, {112, 118, 134}, {22, 24, 30}, black));
    c.AddSprite(NinePiece("EDIT_001_N", {18, 22, 32}, {30, 34, 44}, {150, 155, 170}, black));
    c.AddSprite(NinePiece("EDIT_001_D", {60, 60, 64}, {40, 40, 44}, {120, 120, 124}, black));
    c.AddSprite(NinePiece("LIST_001_N", {24, 28, 38}, {36, 40, 52}, {140, 145, 160}, black));
    c.AddSprite(NinePiece("LIST_001_D", {60, 60, 64}, {40, 40, 44}, {120, 120, 124}, black));
    c.AddSprite(NinePiece("SLIDEBAR_001_N", {34, 38, 50}, {24, 26, 34}, {90, 96, 112}, black));
    c.AddSprite(NinePiece("SLIDEBAR_001_D", {56, 56, 60}, {44, 44, 48}, {90, 90, 94}, black));
    SpriteDef check = NinePiece("CHECKBOX_001_N", {18, 22, 32}, {30, 34, 44}, {150, 155, 170}, black);
    AddMark(check, "CHECK", {120, 230, 120}, true);
    AddMark(check, "PRESS", {90, 100, 130}, false);
    c.AddSprite(check);
    WriteCollectionFile("UIK\\Data\\UIK_Alpha.gan", c);
}

// "UIK\Data\Tahoma_16.pgf" with glyphs 32..126 rendered from the outline face, and its four
// colour variants (written as TGA data, which the image loader recognises by content).
inline void WriteUikFonts() {
    // The glyphs are drawn with an outline face at height 14 into 16-pixel-tall cells, in white,
    // so the red channel alone can decide coverage.
    Font face;
    FontDesc desc;
    desc.faceName = "DejaVu Sans";
    desc.height = 14;
    desc.charSet = 0;
    desc.textColor = Color(0xFFFFFF);
    face.CreateGdi(desc);
    const int H = 16;
    PgfSpec spec;
    std::vector<std::vector<uint8_t>> masks;
    int x = 0;
    // Each printable character 32..126 gets its own cell at least 1 pixel wide. A pixel whose red
    // value exceeds 100 counts as set. Cells are packed left to right in one strip, and x is the
    // running offset.
    for (int ch = 32; ch < 127; ++ch) {
        const char text[2] = {char(ch), 0};
        const int w = std::max(1, face.GetTextWidth(text));
        Surface cell;
        cell.Create(w, H);
        cell.CreateGC();
        face.DrawText(cell, 0, 0, text);
        std::vector<uint8_t> mask(size_t(w * H));
        for (int yy = 0; yy < H; ++yy)
            for (int xx = 0; xx < w; ++xx) mask[size_t(yy * w + xx)] = cell.GetPixel(xx, yy).R() > 100 ? 1 : 0;
        masks.push_back(mask);
        spec.glyphX[ch] = x;
        spec.glyphY[ch] = 0;
        spec.glyphWidth[ch] = w;
        spec.glyphHeight[ch] = H;
        x += w;
    }
    spec.glyphHeight[0] = H;
    spec.lineHeight = H;
    spec.imageWidth = x;
    spec.imageHeight = H;
    // The strip is stored row-major with a stride of x, the total width, and each mask is copied
    // in at its glyphX column.
    std::vector<uint8_t> bits(size_t(x * H));
    for (int ch = 32; ch < 127; ++ch) {
        const std::vector<uint8_t>& m = masks[size_t(ch - 32)];
        const int w = spec.glyphWidth[ch];
        for (int yy = 0; yy < H; ++yy)
            for (int xx = 0; xx < w; ++xx) bits[size_t(yy * x + spec.glyphX[ch] + xx)] = m[size_t(yy * w + xx)];
    }
    spec.runBytes = EncodeRuns(bits);
    WriteGameFile("UIK\\Data\\Tahoma_16.pgf", BuildPgf(spec));
    const struct {
        const char* name;
        Rgb colour;
    } variants[4] = {
        {"UIK\\Data\\Tahoma_16.gif", {250, 230, 140}},
        {"UIK\\Data\\Tahoma_16W.gif", {255, 255, 255}},
        {"UIK\\Data\\Tahoma_16B.gif", {120, 124, 136}},
        {"UIK\\Data\\Tahoma_16Blue.gif", {120, 190, 255}},
    };
    // Every variant reuses the same bit strip, with set pixels in the variant's colour and all
    // others black.
    for (const auto& v : variants)
        WriteGameFile(v.name, EncodeTga(x, H, [&](int px, int py) {
            return bits[size_t(py * x + px)] ? v.colour : Rgb{0, 0, 0};
        }));
}

} // namespace tb::test
