// JPEG decoder on untrusted bytes; what it decodes is converted into a surface and drawn.
#include <cstddef>
#include <cstdint>

#include "ImageFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tb::ImageFile file;
    if (file.LoadJpegMemory(data, size)) tb::fuzzing::UseDecoded(file);
    return 0;
}
