/*
 * Turns R5G6B5 frames into 8-bit RGB PNG bytes in memory through libpng, and SavePng writes those
 * bytes to a game path with fs::WriteFileAtomic. EncodePng first expands every row into one packed
 * RGB buffer and a table of row pointers. It then sets libpng's error jump, and only after that
 * writes the header, the image and the end. libpng hands the encoded bytes to WriteToVector, which
 * appends them to the caller's vector.
 */
#include "platform/PngWriter.h"

#include <csetjmp>

#include <png.h>

#include "platform/FileSystem.h"

namespace tb {

namespace {

// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn, so pieces are appended to `out` in the order they are written.
void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void FlushNothing(png_structp) {}

// Widens a 5- or 6-bit channel to 8 bits with bit replication (31 -> 255, 63 -> 255, 0 -> 0).
inline uint8_t Widen5(unsigned v) { return uint8_t((v << 3) | (v >> 2)); }
// Example: 63 -> (63 << 2) | (63 >> 4) = 252 | 3 = 255; 32 -> 128 | 2 = 130.
inline uint8_t Widen6(unsigned v) { return uint8_t((v << 2) | (v >> 4)); }

} // namespace

// pitchPixels is the distance between rows in pixels, not bytes, so padded buffers work; `out` is
// cleared first so every failure path leaves it empty.
bool EncodePng(const uint16_t* pixels, int width, int height, int pitchPixels, std::vector<uint8_t>& out) {
    out.clear();
    // A pitch below the width would make rows overlap.
    if (!pixels || width < 1 || height < 1 || pitchPixels < width) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Rows are built before setjmp so no object with a destructor is live across a longjmp.
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint16_t* src = pixels + size_t(y) * size_t(pitchPixels);
        uint8_t* dst = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned p = src[x];
            // Example: p = 0xF800 gives red 31 -> 255 and green and blue 0; p = 0xFFFF gives 255
            // in all three.
            dst[3 * x] = Widen5((p >> 11) & 0x1F);
            dst[3 * x + 1] = Widen6((p >> 5) & 0x3F);
            dst[3 * x + 2] = Widen5(p & 0x1F);
        }
        // The row pointers point into rgb, which must stay alive until png_write_image has run.
        rows[size_t(y)] = dst;
    }
    // With no error functions given, libpng reports an error by jumping back here with a nonzero
    // result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // A failure part-way through may already have appended bytes.
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, WriteToVector, FlushNothing);
    // The header uses 8 bits per channel and 3 channels, matching the packed rgb rows.
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool SavePng(const char* gamePath, const uint16_t* pixels, int width, int height, int pitchPixels) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(pixels, width, height, pitchPixels, bytes)) return false;
    return fs::WriteFileAtomic(gamePath, bytes.data(), bytes.size());
}

} // namespace tb
