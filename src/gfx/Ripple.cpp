#include "gfx/Ripple.h"

#include <cmath>

#include "gfx/Surface.h"

namespace tb {
namespace {

// The ripple tables: S[i] = trunc(sin(i x 360 / 255 degrees) x 256) x 2, C the same with cos.
struct RippleTables {
    int s[256];
    int c[256];
    RippleTables() {
        for (int i = 0; i < 256; ++i) {
            const double a = double(i) * 360.0 / 255.0 * 3.14159265358979323846 / 180.0;
            s[i] = int(std::sin(a) * 256.0) * 2;
            c[i] = int(std::cos(a) * 256.0) * 2;
        }
    }
};

const RippleTables& Ripple() {
    static const RippleTables tables;
    return tables;
}

inline int RippleIndex(int a) { return (a >> 8) & 255; }

// The phases are integers in 1/256 steps; the sums are shifted back arithmetically.
inline void RippleAt(const RippleTables& t, int p0, int x, int y, int& dx, int& dy) {
    const int r = p0 + y * 6 * 256;
    const int f = p0 + x * 6 * 256;
    dx = (t.s[RippleIndex(f)] + t.c[RippleIndex(r)]) >> 8;
    dy = (t.c[RippleIndex(f)] + t.s[RippleIndex(r)]) >> 8;
}

int RipplePhase(float clock) { return int(clock * 90.0f * 256.0f); }

} // namespace

void RipplePass::Offset(float clock, int x, int y, int& dx, int& dy) {
    RippleAt(Ripple(), RipplePhase(clock), x, y, dx, dy);
}

void RipplePass::Apply(uint16_t* screen, int w, int h, const SurfaceImage& mask, float clock) {
    if (w < 640 || h < 480 || mask.width < 640 || mask.height < 480) return;
    m_scratch.assign(screen, screen + size_t(w) * size_t(h));
    const RippleTables& t = Ripple();
    const int p0 = RipplePhase(clock);
    for (int y = 0; y < 480; ++y) {
        const uint16_t* m = mask.Row(y);
        for (int x = 0; x < 640; ++x) {
            if (!m[x]) continue;
            int dx = 0, dy = 0;
            RippleAt(t, p0, x, y, dx, dy);
            int sx = x + dx;
            int sy = y + dy;
            sx = sx < 0 ? 0 : sx > 639 ? 639 : sx;
            sy = sy < 0 ? 0 : sy > 479 ? 479 : sy;
            screen[size_t(y) * size_t(w) + size_t(x)] = m_scratch[size_t(sy) * size_t(w) + size_t(sx)];
        }
    }
}

void RipplePass::Release() {
    m_scratch.clear();
    m_scratch.shrink_to_fit();
}

} // namespace tb
