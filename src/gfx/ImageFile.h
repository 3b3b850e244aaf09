// Image decoding: TGA, JPEG and GIF into a plain bottom-up B,G,R(,A) buffer, with "_A" alpha companions.
//
// Surface loads BMP files itself and hands every other path here. Every decoder treats its input
// as untrusted: sizes are checked against the bytes present and against kMaxImageSide, and a bad
// file fails (0) without a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

class ImageFile {
public:
    enum Format { kNone = 0, kColor = 1, kColorAlpha = 2, kGrey = 3 };

    // TGA; else refuses a BMP; else JPEG (then an alpha companion), else GIF (then a companion).
    // The companion name is the path without its last extension plus "_A": tried as ".JPG" and
    // ".GIF" (JPEG first after a JPEG, GIF first after a GIF), then as the bare name. A companion
    // of exactly the same size supplies the alpha bytes (its first byte per pixel).
    int Load(const char* path);
    void Free();

    // Each decoder replaces the current image; 0 when the input is not a valid image of its kind.
    int LoadTga(const char* path);
    int LoadJpeg(const char* path);
    int LoadGif(const char* path);
    int LoadTgaMemory(const uint8_t* data, size_t size);
    int LoadJpegMemory(const uint8_t* data, size_t size);
    int LoadGifMemory(const uint8_t* data, size_t size);

    // 32-bit B,G,R,A from the colour image (24 bits) and the first byte of each alpha pixel.
    static std::vector<uint8_t> MergeAlpha(const uint8_t* color, int colorBytesPerPixel,
                                           const uint8_t* alpha, int alphaBytesPerPixel, int width,
                                           int height);

    // True for bytes a BMP reader would take (they are refused here).
    static bool LooksLikeBmp(const uint8_t* data, size_t size);

    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int alphaBits = 0;
    int format = kNone;
    std::vector<uint8_t> pixels; // rows bottom-up, B,G,R or B,G,R,A, no padding
    int loaded = 0;

private:
    int TryCompanion(const char* base, bool jpegFirst, bool hadExtension);
};

} // namespace tb
