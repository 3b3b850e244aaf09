// Picture files of the generator: Cairo canvases, the TGA/BMP/GIF encoders and the picture registry
// that writes each picture once and keeps a copy for the gallery.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datagen/Output.h"

namespace tb::datagen {

// An ARGB32 Cairo image surface with its drawing context; both released together.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int w() const { return m_w; }
    int h() const { return m_h; }

private:
    int m_w, m_h;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Un-premultiplied RGBA rows, top row first.
struct Rgba {
    int w = 0, h = 0;
    std::vector<uint8_t> px; // R, G, B, A per pixel
};
Rgba ToRgba(cairo_surface_t* surface);

// Run-length TGA: 32-bit (rows bottom-up, descriptor alpha bits 8) or 24-bit (alpha dropped).
std::vector<uint8_t> EncodeTga(const Rgba& img, bool withAlpha);
// 24-bit BMP, rows bottom-up, padded to 4 bytes, reserved words 0.
std::vector<uint8_t> EncodeBmp(const Rgba& img);
// GIF89a of an image with at most 256 distinct opaque colours (alpha ignored).
std::vector<uint8_t> EncodeGif(const Rgba& img);

struct PictureInfo {
    int w = 0, h = 0;
    cairo_surface_t* copy = nullptr; // kept for the gallery
};

// Writes pictures by game path and remembers them. The file type follows the extension:
// ".tga" 32-bit with alpha, ".bmp" 24-bit opaque, ".gif" palette image.
class Pictures {
public:
    explicit Pictures(Output& out) : m_out(out) {}
    ~Pictures();

    // Saves the canvas as gamePath (once; a second save of the same path must not happen) and
    // returns the path for sprite records.
    const std::string& Save(const Canvas& c, const std::string& gamePath);
    // A fully transparent w x h TGA, shared per size: for placement layers and hit areas.
    std::string Transparent(int w, int h);
    bool Has(const std::string& gamePath) const { return m_info.count(Upper(gamePath)) != 0; }
    const PictureInfo* Find(const std::string& gamePath) const;

private:
    Output& m_out;
    std::map<std::string, PictureInfo> m_info;
    std::map<std::string, std::string> m_paths;
};

} // namespace tb::datagen
