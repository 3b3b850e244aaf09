/*
 * Turns drawn canvases into game picture files and keeps viewable copies of them. Canvas owns an
 * ARGB32 cairo surface and its context, and ToRgba converts such a surface into straight,
 * non-premultiplied RGBA. The TGA and BMP encoders here, and the GIF encoder beside them, each
 * take that RGBA form. Pictures::Save picks the encoder from the path's extension, writes the
 * bytes through m_out, and stores a surface copy under the upper-cased path, which Find later
 * returns for the gallery.
 */
#include "datagen/Images.h"

#include <cstring>

#include "util/ByteWriter.h"

namespace tb::datagen {

// cairo clears a new image surface to transparent black, so an untouched Canvas saves as a fully
// clear picture.
Canvas::Canvas(int w, int h) : m_w(w), m_h(h) {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    m_cr = cairo_create(m_surface);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

Rgba ToRgba(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Rgba img;
    img.w = cairo_image_surface_get_width(surface);
    img.h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    img.px.resize(size_t(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < img.w; ++x) {
            uint32_t p = row[x];
            int a = int(p >> 24), r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // cairo stores premultiplied colour; dividing by alpha with rounding restores straight
            // colour. With a = 128 and r = 64, (64·255 + 64) / 128 gives 128. Fully transparent
            // and fully opaque pixels are copied unchanged.
            if (a > 0 && a < 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
                if (r > 255) r = 255;
                if (g > 255) g = 255;
                if (b > 255) b = 255;
            }
            uint8_t* o = &img.px[(size_t(y) * img.w + x) * 4];
            o[0] = uint8_t(r); o[1] = uint8_t(g); o[2] = uint8_t(b); o[3] = uint8_t(a);
        }
    }
    return img;
}

std::vector<uint8_t> EncodeTga(const Rgba& img, bool withAlpha) {
    // Run-length true colour (type 10): mostly transparent overlays and placement pictures shrink
    // to almost nothing. Rows bottom-up; packets never cross a row end.
    const int bpp = withAlpha ? 4 : 3;
    ByteWriter w;
    w.U8(0);            // no image id
    w.U8(0);            // no colour map
    w.U8(10);           // run-length true colour
    for (int i = 0; i < 5; ++i) w.U8(0); // colour map fields (no map)
    w.U16(0); w.U16(0); // origin
    w.U16(uint16_t(img.w)); w.U16(uint16_t(img.h));
    w.U8(uint8_t(bpp * 8));
    // Bits 0-3 give the alpha depth; bit 5 is clear, so rows are stored bottom-up.
    w.U8(withAlpha ? 8 : 0); // alpha bits, bottom-left origin
    std::vector<uint8_t> row(size_t(img.w) * bpp);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = &img.px[(size_t(y) * img.w + x) * 4];
            uint8_t r = p[0], g = p[1], b = p[2], a = p[3];
            if (withAlpha) {
                // Fully transparent pixels are zeroed so runs of them compress to single packets.
                if (a == 0) { r = g = b = 0; }
                // A visible pixel must never become the 16-bit black key (0x0000): lift it.
                else if (r < 8 && g < 4 && b < 8) { r = 8; g = 4; b = 8; }
            }
            uint8_t* o = &row[size_t(x) * bpp];
            o[0] = b; o[1] = g; o[2] = r;
            if (withAlpha) o[3] = a;
        }
        auto same = [&](int i, int j) { return std::memcmp(&row[size_t(i) * bpp], &row[size_t(j) * bpp], size_t(bpp)) == 0; };
        int x = 0;
        while (x < img.w) {
            int run = 1;
            while (x + run < img.w && run < 128 && same(x, x + run)) ++run;
            if (run > 1) {
                w.U8(uint8_t(0x80 | (run - 1)));
                w.Bytes(&row[size_t(x) * bpp], size_t(bpp));
                x += run;
                continue;
            }
            int raw = 1; // literal packet up to the next repeat
            while (x + raw < img.w && raw < 128 && !(x + raw + 1 < img.w && same(x + raw, x + raw + 1))) ++raw;
            w.U8(uint8_t(raw - 1));
            w.Bytes(&row[size_t(x) * bpp], size_t(raw) * bpp);
            x += raw;
        }
    }
    return std::move(w.Data());
}

std::vector<uint8_t> EncodeBmp(const Rgba& img) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    int rowBytes = (img.w * 3 + 3) & ~3;
    uint32_t dataSize = uint32_t(rowBytes) * img.h;
    ByteWriter w;
    w.U8('B'); w.U8('M');
    w.U32(54 + dataSize);
    w.U16(0); w.U16(0);
    w.U32(54);
    w.U32(40); w.I32(img.w); w.I32(img.h); // positive height: bottom-up
    w.U16(1); w.U16(24); w.U32(0); w.U32(dataSize);
    // 2835 pixels per metre, about 72 dpi, with no palette. Alpha is dropped.
    w.I32(2835); w.I32(2835); w.U32(0); w.U32(0);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            const uint8_t* p = &img.px[(size_t(y) * img.w + x) * 4];
            w.U8(p[2]); w.U8(p[1]); w.U8(p[0]);
        }
        for (int pad = img.w * 3; pad < rowBytes; ++pad) w.U8(0);
    }
    return std::move(w.Data());
}

Pictures::~Pictures() {
    for (auto& kv : m_info) cairo_surface_destroy(kv.second.copy);
}

const std::string& Pictures::Save(const Canvas& c, const std::string& gamePath) {
    std::string key = Upper(gamePath);
    // Paths are compared case-insensitively, so two saves that differ only in case also fail.
    if (m_info.count(key)) Fail("picture saved twice: " + gamePath);
    Rgba img = ToRgba(c.surface());
    // The extension is the last four characters of the upper-cased path, so .tga and .TGA choose
    // the same encoder.
    std::string ext = key.size() >= 4 ? key.substr(key.size() - 4) : "";
    if (ext == ".TGA") m_out.Write(gamePath, EncodeTga(img, true));
    else if (ext == ".BMP") m_out.Write(gamePath, EncodeBmp(img));
    else if (ext == ".GIF") m_out.Write(gamePath, EncodeGif(img));
    else Fail("unknown picture type: " + gamePath);

    PictureInfo info;
    info.w = c.w();
    info.h = c.h();
    info.copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w(), c.h());
    cairo_t* cr = cairo_create(info.copy);
    // Transparent areas of a BMP are shown over black.
    if (ext == ".BMP") { // opaque on disk: show it opaque in the gallery too
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_set_source_surface(cr, c.surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    m_info[key] = info;
    // Returns the stored spelling of the path, as given by the caller.
    return m_paths[key] = gamePath;
}

// One clear picture per size is saved and then reused; later calls with the same size only return
// the path.
std::string Pictures::Transparent(int w, int h) {
    std::string path = "Data\\Art\\Common\\Clear" + std::to_string(w) + "x" + std::to_string(h) + ".tga";
    if (!Has(path)) {
        Canvas c(w, h);
        Save(c, path);
    }
    return path;
}

// Case-insensitive lookup. nullptr means the path was never saved.
const PictureInfo* Pictures::Find(const std::string& gamePath) const {
    auto it = m_info.find(Upper(gamePath));
    return it == m_info.end() ? nullptr : &it->second;
}

} // namespace tb::datagen
