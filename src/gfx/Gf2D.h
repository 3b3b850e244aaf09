// The display device: the 640 x 480 R5G6B5 back buffer everything is drawn into, and Present.
#pragma once

#include <cstdint>
#include <vector>

#include "util/Color.h"

namespace tb {

class Platform;

class Gf2D {
public:
    Gf2D() = default;
    ~Gf2D() { Destroy(); }
    Gf2D(const Gf2D&) = delete;
    Gf2D& operator=(const Gf2D&) = delete;

    // Sizes the back buffer from the platform's client area, halved in each direction when
    // halfSize is set (the double-size window still draws 640 x 480).
    int Create(Platform* platform, int halfSize);
    int Destroy();
    int Present();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint16_t* Pixels() { return m_pixels.data(); }
    const uint16_t* Pixels() const { return m_pixels.data(); }

    int Clear(Color color);
    int FillRect(int x, int y, int width, int height, Color color);

private:
    Platform* m_platform = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint16_t> m_pixels;
};

} // namespace tb
