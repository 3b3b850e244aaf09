// Shared by the image fuzz targets: a decoded image is converted into a surface and drawn, so the
// sizes a decoder reports are exercised by the code that trusts them.
#pragma once

#include "gfx/ImageFile.h"
#include "gfx/Surface.h"

namespace tb::fuzzing {

inline void UseDecoded(const ImageFile& file) {
    SurfaceImage image;
    if (!image.LoadFromImageFile(file)) return;
    SurfaceImage target;
    if (!target.Create(64, 48)) return;
    target.BlitPlain(image, 0, 0, image.width, image.height, -3, 5, 0, Color(), 1, 0.5f);
}

} // namespace tb::fuzzing
