// Shared by the sprite fuzz targets: a picture cache that never touches the disk, and a pass over
// every lookup and draw of a loaded sprite so hostile tracks and rectangles are exercised too.
#pragma once

#include <cstring>
#include <vector>

#include "gfx/Gf2D.h"
#include "gfx/PictureCache.h"
#include "gfx/Sprite.h"
#include "gfx/Surface.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb::fuzzing {

// Paths of even length load as a small picture with an alpha map, odd ones fail.
inline void UseMemoryPictures(PictureCache& cache) {
    cache.SetLoader([](Surface& surface, const char* path) {
        const size_t n = std::strlen(path);
        if (n % 2) return 0;
        if (!surface.Create(int(n % 7) + 1, int(n % 5) + 1)) return 0;
        surface.image.Clear(Color(0x808080));
        if (n % 4 == 0) surface.image.SetAlphaMap(std::vector<uint8_t>(surface.image.pixels.size(), 40));
        return 1;
    });
}

inline Gf2D& Device() {
    static HeadlessPlatform platform;
    static Gf2D device;
    static bool made = device.Create(&platform, 0) != 0;
    (void)made;
    return device;
}

inline void Exercise(const Sprite& sprite) {
    Gf2D& device = Device();
    GC* gc = device.GetGC();
    const float times[] = {-1.0f, 0.0f, 0.3f, 1.0f, 7.5f, 1e30f};
    for (size_t a = 0; a < sprite.ActionCount() && a < 16; ++a) {
        const SpriteAction* action = sprite.GetAction(a);
        if (!action) continue;
        sprite.FindAction(sprite.GetActionName(a));
        action->GetDuration();
        for (float t : times) {
            Rect r;
            action->GetBounds(t, r);
            for (int mode = 0; mode < 3; ++mode) action->HitTest(Vec2(3.0f, 2.0f), Vec2(1.0f, 1.0f), t, mode);
        }
        for (int mirror = 0; mirror < 2; ++mirror) {
            if (gc) gc->mirror = mirror;
            action->Draw(device, Vec2(100.5f, 50.0f), 0.3f);
        }
        if (gc) {
            gc->mirror = 0;
            gc->rotate = 1;
            action->Draw(device, Vec2(20.0f, 30.0f), 0.0f);
            gc->rotate = 0;
            // Additive, smoothed at a fractional place, then tinted.
            device.SetBlendMode(1);
            action->Draw(device, Vec2(-7.0f, 13.0f), 1.0f);
            device.SetBlendMode(0);
            device.SetSmoothing(1);
            action->Draw(device, Vec2(630.25f, 470.5f), 0.3f);
            device.SetSmoothing(0);
            gc->tint = 1;
            action->Draw(device, Vec2(5.0f, 5.0f), 0.0f);
            gc->tint = 0;
        }
    }
}

} // namespace tb::fuzzing
