// PNG pictures of 16-bit R5G6B5 frames: screenshots and the pictures tests leave for a person to see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tb {

// Encodes the pixels as an 8-bit RGB PNG (each channel widened by repeating its top bits, so white
// stays 255). False on a size below 1 or a libpng failure; `out` is then empty.
bool EncodePng(const uint16_t* pixels, int width, int height, int pitchPixels, std::vector<uint8_t>& out);

// Encodes and writes the file through fs::WriteFileAtomic (game path; never half-written).
bool SavePng(const char* gamePath, const uint16_t* pixels, int width, int height, int pitchPixels);

} // namespace tb
