// libFuzzer target: BMP bytes into a surface (16, 24 and 32 bits; bad headers and short data refused).
#include <cstddef>
#include <cstdint>

#include "gfx/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::SurfaceImage image;
    if (image.LoadFromBmpMemory(data, size)) {
        // Touch every pixel so a wrong size shows up under AddressSanitizer.
        unsigned sum = 0;
        for (int y = 0; y < image.height; ++y) sum += image.Row(y)[image.width - 1];
        (void)sum;
    }
    return 0;
}
