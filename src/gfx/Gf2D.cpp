#include "gfx/Gf2D.h"

#include "platform/Platform.h"

namespace tb {

int Gf2D::Create(Platform* platform, int halfSize) {
    Destroy();
    if (!platform) return 0;
    int w = 0, h = 0;
    platform->GetClientSize(w, h);
    if (halfSize) {
        w >>= 1;
        h >>= 1;
    }
    m_platform = platform;
    m_width = w;
    m_height = h;
    m_pixels.assign(size_t(w) * size_t(h), 0);
    return 1;
}

int Gf2D::Destroy() {
    m_platform = nullptr;
    m_width = m_height = 0;
    std::vector<uint16_t>().swap(m_pixels);
    return 1;
}

int Gf2D::Present() {
    if (!m_platform || m_pixels.empty()) return 1;
    m_platform->Present(m_pixels.data(), m_width, m_height, m_width);
    return 1;
}

int Gf2D::Clear(Color color) {
    const uint16_t p = color.ToPixel();
    for (uint16_t& px : m_pixels) px = p;
    return 1;
}

int Gf2D::FillRect(int x, int y, int width, int height, Color color) {
    int x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
    int x1 = x + width > m_width ? m_width : x + width;
    int y1 = y + height > m_height ? m_height : y + height;
    const uint16_t p = color.ToPixel();
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) m_pixels[size_t(yy) * size_t(m_width) + size_t(xx)] = p;
    return 1;
}

} // namespace tb
