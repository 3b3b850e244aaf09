// libFuzzer target: JPEG bytes through libjpeg with the longjmp error manager, into a surface.
#include <cstddef>
#include <cstdint>

#include "gfx/ImageFile.h"
#include "gfx/Surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::ImageFile file;
    if (file.LoadJpegMemory(data, size)) {
        tb::SurfaceImage image;
        image.LoadFromImageFile(file);
    }
    return 0;
}
