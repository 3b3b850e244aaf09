// tobble_gallery GAME_FOLDER SHEET_FOLDER
// Contact sheets drawn by the game's own code: every action of every sprite of every collection
// and sprite file in the game folder is loaded with the game's loaders, drawn with Sprite::DrawAction
// into the 16-bit back buffer of a headless display, cropped to its bounds, shrunk to a cell and
// written as PNG pages. What the sheets show is what the game will show (colour depth, alpha maps).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Gf2D.h"
#include "gfx/PictureCache.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteCollection.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace fs = std::filesystem;
using namespace tb;

namespace {

constexpr int kCellW = 150, kCellH = 112, kCols = 6, kRows = 6;

struct Sheet {
    int w = kCols * (kCellW + 4) + 4, h = kRows * (kCellH + 4) + 4;
    std::vector<uint16_t> px;
    int used = 0;
    Sheet() : px(size_t(w) * h, 0x2104) {}
};

// Grey checkerboard behind each cell so transparent parts read as transparent.
void Checker(Sheet& s, int x0, int y0) {
    for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) s.px[size_t(y0 + y) * s.w + x0 + x] = ((x / 8 + y / 8) % 2) ? 0x6B4D : 0x8C71;
}

// Draws action `a` at time t with its bounds at the back buffer's corner, over a checkerboard, then
// copies it shrunk into the next cell.
void AddCell(Sheet& sheet, Gf2D& device, const Sprite& sprite, size_t a, float t) {
    const SpriteAction* action = sprite.GetAction(a);
    int cell = sheet.used++;
    int x0 = 4 + (cell % kCols) * (kCellW + 4), y0 = 4 + (cell / kCols) * (kCellH + 4);
    Checker(sheet, x0, y0);
    Rect b;
    if (!action || !action->GetBounds(t, b)) return;
    int bw = b.right - b.left + 1, bh = b.bottom - b.top + 1;
    int W = device.GetWidth(), H = device.GetHeight();
    bw = std::min(bw, W);
    bh = std::min(bh, H);
    // Checkerboard under the art, so blended edges and transparent parts show as they would.
    for (int y = 0; y < bh; y += 8)
        for (int x = 0; x < bw; x += 8) device.FillRect(x, y, 8, 8, Color(((x / 8 + y / 8) % 2) ? 0x686868 : 0x888C88));
    // Draw so that the bounds' top-left lands at the buffer's top-left (large art is cropped to the screen).
    sprite.DrawAction(device, a, Vec2(float(-b.left), float(-b.top)), t);
    double scale = std::min({3.0, double(kCellW - 4) / bw, double(kCellH - 4) / bh});
    int dw = std::max(1, int(bw * scale)), dh = std::max(1, int(bh * scale));
    int ox = x0 + (kCellW - dw) / 2, oy = y0 + (kCellH - dh) / 2;
    const uint16_t* src = device.Pixels();
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            int sx = std::min(bw - 1, int(x / scale)), sy = std::min(bh - 1, int(y / scale));
            sheet.px[size_t(oy + y) * sheet.w + ox + x] = src[size_t(sy) * W + sx];
        }
}

int Flush(Sheet& sheet, const std::string& file, int& pages) {
    if (sheet.used == 0) return 0;
    std::vector<uint8_t> png;
    if (!EncodePng(sheet.px.data(), sheet.w, sheet.h, sheet.w, png)) return 0;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
    ++pages;
    sheet = Sheet();
    return 1;
}

std::string SafeName(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// Each action: three cells (t = 0, half its duration, near its end), one row per two actions.
void Render(Gf2D& device, const std::vector<const Sprite*>& sprites, const std::string& base, int& pages) {
    Sheet sheet;
    int page = 0;
    for (const Sprite* s : sprites) {
        if (!s) continue;
        for (size_t a = 0; a < s->ActionCount(); ++a) {
            if (sheet.used + 3 > kCols * kRows) Flush(sheet, base + "_" + std::to_string(++page) + ".png", pages);
            float d = s->GetAction(a) ? s->GetAction(a)->GetDuration() : 0.0f;
            for (float t : {0.0f, d * 0.5f, d * 0.92f}) AddCell(sheet, device, *s, a, t);
        }
    }
    Flush(sheet, base + "_" + std::to_string(++page) + ".png", pages);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tobble_gallery GAME_FOLDER SHEET_FOLDER\n");
        return 2;
    }
    fs::path out = fs::absolute(argv[2]);
    fs::create_directories(out);
    fs::current_path(argv[1]);
    HeadlessPlatform platform;
    Gf2D device;
    if (!device.Create(&platform, 0)) return 1;
    PictureCache cache;
    int pages = 0;
    const char* collections[] = {"Data\\Zerora.gan", "data\\ZaveroBG.gan", "data\\Story.gan", "data\\Load.gan",
                                 "data\\mainmenu.gan", "data\\SelectProfile.gan", "data\\high.gan", "data\\Help.gan",
                                 "data\\Credit.gan", "data\\SelectStage.gan", "UIK\\Data\\UIK_Alpha.gan"};
    for (const char* path : collections) {
        SpriteCollection c(&cache);
        if (!c.LoadFromFile(path)) { std::fprintf(stderr, "cannot load %s\n", path); continue; }
        std::vector<const Sprite*> sprites;
        for (size_t i = 0; i < c.Count(); ++i) sprites.push_back(c.Get(i));
        Render(device, sprites, (out / ("game_" + SafeName(path))).string(), pages);
    }
    for (const char* path : {"data\\TITLE.spr", "data\\OC_CURSOR.spr"}) {
        Sprite s(&cache);
        if (!s.LoadFromFile(path)) { std::fprintf(stderr, "cannot load %s\n", path); continue; }
        Render(device, {&s}, (out / ("game_" + SafeName(path))).string(), pages);
    }
    // Fonts: every .pgf with each of its glyph images, drawn by the game's bitmap text code.
    {
        struct F { const char* pgf; std::vector<const char*> gifs; };
        const F fonts[] = {
            {"UIK\\Data\\Tahoma_16.pgf", {"UIK\\Data\\Tahoma_16.gif", "UIK\\Data\\Tahoma_16W.gif", "UIK\\Data\\Tahoma_16B.gif", "UIK\\Data\\Tahoma_16Blue.gif"}},
            {"UIK\\Data\\Font\\Ui16.pgf", {"UIK\\Data\\Font\\Ui16W.gif", "UIK\\Data\\Font\\Ui16Gold.gif", "UIK\\Data\\Font\\Ui16Grey.gif"}},
            {"UIK\\Data\\Font\\Con13.pgf", {"UIK\\Data\\Font\\Con13W.gif", "UIK\\Data\\Font\\Con13Gold.gif"}},
            {"data\\Desc.pgf", {"data\\DescW.gif", "data\\DescGold.gif", "data\\DescShadow.gif"}},
            {"UIK\\Data\\Font\\Varsen\\CreditBody.pgf", {"UIK\\Data\\Font\\Varsen\\CreditBody.gif"}},
            {"UIK\\Data\\Font\\Varsen\\CreditHead.pgf", {"UIK\\Data\\Font\\Varsen\\CreditHeadFace.gif", "UIK\\Data\\Font\\Varsen\\CreditHeadShadow.gif"}},
        };
        device.Clear(Color(0x406878));
        device.FillRect(320, 0, 320, 480, Color(0xC8D0D8));
        int y = 4;
        for (const F& f : fonts) {
            for (const char* gif : f.gifs) {
                Font font;
                if (!font.LoadPgf(f.pgf) || !font.LoadGlyphImage(gif)) { std::fprintf(stderr, "cannot load %s\n", gif); continue; }
                std::string text = std::string("Tobble 0123456789 <o> (1) | Caf\xE9 Zo\xEB") + "\r\n" + "The quick lagoon dragon jumps! \xC1ngel N\xFA\xF1" "ez \x80";
                font.DrawText(device.GetBackBuffer(), 6, y, text.c_str());
                font.DrawText(device.GetBackBuffer(), 326, y, "Tobble 0123 Ag|");
                y += font.GetTextHeight(text.c_str()) + 4;
            }
        }
        SavePng((out / "game_fonts.png").c_str(), device.Pixels(), device.GetWidth(), device.GetHeight(), device.GetWidth());
        ++pages;
    }
    std::printf("tobble_gallery: %d pages in %s\n", pages, out.c_str());
    return 0;
}
