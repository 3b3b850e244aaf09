// BMP files (16- and 24-bit, packed or plain) into a surface, then drawn.
#include <cstddef>
#include <cstdint>

#include "gfx/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::SurfaceImage image;
    if (!image.LoadFromBmpMemory(data, size)) return 0;
    tb::SurfaceImage target;
    if (target.Create(64, 48)) target.BlitPlain(image, 0, 0, image.width, image.height, 2, -1, 1, tb::Color(0), 0, 1.0f);
    return 0;
}
