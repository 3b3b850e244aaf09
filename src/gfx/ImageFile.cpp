#include "gfx/ImageFile.h"

namespace tb {

int ImageFile::Load(const char*) { return 0; }
void ImageFile::Free() {
    width = height = bitsPerPixel = alphaBits = 0;
    format = kNone;
    std::vector<uint8_t>().swap(pixels);
    loaded = 0;
}
int ImageFile::LoadTga(const char*) { return 0; }
int ImageFile::LoadJpeg(const char*) { return 0; }
int ImageFile::LoadGif(const char*) { return 0; }
int ImageFile::LoadTgaMemory(const uint8_t*, size_t) { return 0; }
int ImageFile::LoadJpegMemory(const uint8_t*, size_t) { return 0; }
int ImageFile::LoadGifMemory(const uint8_t*, size_t) { return 0; }
std::vector<uint8_t> ImageFile::MergeAlpha(const uint8_t*, int, const uint8_t*, int, int, int) { return {}; }
bool ImageFile::LooksLikeBmp(const uint8_t*, size_t) { return false; }
int ImageFile::TryCompanion(const char*, bool, bool) { return 0; }

} // namespace tb
