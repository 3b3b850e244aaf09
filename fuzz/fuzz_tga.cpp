// libFuzzer target: TGA bytes through the decoder and on into a surface with its alpha map.
#include <cstddef>
#include <cstdint>

#include "gfx/ImageFile.h"
#include "gfx/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::ImageFile file;
    if (file.LoadTgaMemory(data, size)) {
        tb::SurfaceImage image;
        image.LoadFromImageFile(file);
    }
    return 0;
}
