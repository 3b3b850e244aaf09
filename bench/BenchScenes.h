// What the benchmarks draw: a play-like frame composed with our blitters into a 640 x 480 back
// buffer, and the whole game headless on stage 1 of Story.
#pragma once

#include <pixman.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "gfx/Surface.h"
#include "main/GameHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"

namespace tb::bench {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kAlphaSprites = 150, kAdditiveSprites = 20, kRotatedSprites = 5;

// A shaded ball with a soft edge: transparent corners, a blended rim, an opaque inside.
inline void MakeBall(SurfaceImage& s, int size, int r, int g, int b) {
    s.Create(size, size);
    std::vector<uint8_t> map(size_t(size * size));
    const float c = (size - 1) / 2.0f, radius = size / 2.0f - 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c);
            const float edge = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            map[size_t(y * size + x)] = uint8_t(edge * 63.0f + 0.5f);
            const float light = std::clamp(1.2f - std::hypot(x - c * 0.6f, y - c * 0.6f) / (size * 0.9f), 0.3f, 1.0f);
            s.SetPixel(x, y, Color::FromRgb(int(r * light), int(g * light), int(b * light)));
        }
    s.SetAlphaMap(std::move(map));
}

// The bench frame: a background, 150 balls with alpha maps at fractional positions, 20 additive
// glows and 5 rotated arrows.
struct BlitScene {
    SurfaceImage backBuffer, background, ball, glow, arrow;
    std::vector<float> x, y;   // the 150 alpha sprites
    std::vector<float> ax, ay; // additive
    std::vector<float> rx, ry; // rotated

    BlitScene() {
        backBuffer.Create(kWidth, kHeight);
        background.Create(kWidth, kHeight);
        for (int yy = 0; yy < kHeight; ++yy)
            for (int xx = 0; xx < kWidth; ++xx)
                background.SetPixel(xx, yy, Color::FromRgb(20 + xx / 8, 40 + yy / 6, 90 + (xx + yy) / 16));
        MakeBall(ball, 32, 220, 60, 50);
        MakeBall(glow, 32, 255, 200, 90);
        MakeBall(arrow, 64, 200, 200, 220);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> px(-16.0f, kWidth - 16.0f), py(-16.0f, kHeight - 16.0f);
        for (int i = 0; i < kAlphaSprites; ++i) {
            x.push_back(px(rng));
            y.push_back(py(rng));
        }
        for (int i = 0; i < kAdditiveSprites; ++i) {
            ax.push_back(px(rng));
            ay.push_back(py(rng));
        }
        for (int i = 0; i < kRotatedSprites; ++i) {
            rx.push_back(px(rng));
            ry.push_back(py(rng));
        }
    }

    // The whole frame; `smooth` turns sub-pixel placement of the balls on (the FLOAT option).
    void Compose(bool smooth) {
        GC gc;
        gc.SelectSurface(&backBuffer);
        gc.Draw(background, 0, 0, kWidth, kHeight, 0.0f, 0.0f, 0, Color(), 0, 1.0f);
        gc.smoothing = smooth ? 1 : 0;
        for (int i = 0; i < kAlphaSprites; ++i) gc.Draw(ball, 0, 0, 32, 32, x[size_t(i)], y[size_t(i)], 0, Color(), 0, 1.0f);
        gc.smoothing = 0;
        gc.blendMode = 1;
        for (int i = 0; i < kAdditiveSprites; ++i)
            gc.Draw(glow, 0, 0, 32, 32, ax[size_t(i)], ay[size_t(i)], 0, Color(), 0, 1.0f);
        gc.blendMode = 0;
        gc.rotate = 1;
        for (int i = 0; i < kRotatedSprites; ++i) {
            backBuffer.rotationAngle = 17.0f + 40.0f * float(i);
            backBuffer.anchor = Vec2(rx[size_t(i)], ry[size_t(i)]);
            backBuffer.rotationPivot = Vec2(32.0f, 32.0f);
            gc.Draw(arrow, 0, 0, 64, 64, rx[size_t(i)], ry[size_t(i)], 0, Color(), 0, 1.0f);
        }
        gc.rotate = 0;
    }

    // The plain alpha part alone: the 150 balls at their truncated positions.
    void AlphaSprites() {
        for (int i = 0; i < kAlphaSprites; ++i)
            backBuffer.BlitPlain(ball, 0, 0, 32, 32, int(x[size_t(i)]), int(y[size_t(i)]), 0, Color(), 0, 1.0f);
    }
};

// The same alpha part by pixman: the ball as premultiplied a8r8g8b8 composited OVER an r5g6b5
// buffer at the same positions.
struct PixmanSprites {
    std::vector<uint16_t> dest;
    std::vector<uint32_t> argb;
    pixman_image_t* src = nullptr;
    pixman_image_t* dst = nullptr;

    explicit PixmanSprites(const BlitScene& s) : dest(s.background.pixels), argb(32 * 32) {
        const uint8_t* map = s.ball.AlphaMap();
        for (size_t i = 0; i < argb.size(); ++i) {
            const Color c = Color::FromPixel(s.ball.pixels[i]);
            const uint32_t a = map[i] > 63 ? 0 : (map[i] * 255 + 31) / 63;
            argb[i] = (a << 24) | (((c.R() * a + 127) / 255) << 16) | (((c.G() * a + 127) / 255) << 8) |
                      ((c.B() * a + 127) / 255);
        }
        src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 32, 32, argb.data(), 32 * 4);
        dst = pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight, reinterpret_cast<uint32_t*>(dest.data()), kWidth * 2);
    }
    ~PixmanSprites() {
        pixman_image_unref(dst);
        pixman_image_unref(src);
    }
    PixmanSprites(const PixmanSprites&) = delete;
    PixmanSprites& operator=(const PixmanSprites&) = delete;

    void Draw(const BlitScene& s) {
        for (int i = 0; i < kAlphaSprites; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, int(s.x[size_t(i)]), int(s.y[size_t(i)]), 32, 32);
    }
};

// A temporary working folder that links to the generated game folder (taken from
// TOBBLE_GAME_DIR, default ../game beside the bench folder); files the scenes write (scores,
// settings) land in it, not in the game folder. The current folder is the temporary one while it
// lives.
struct GameFolder {
    std::filesystem::path previous, folder;

    bool Make() {
        namespace sfs = std::filesystem;
        const char* env = std::getenv("TOBBLE_GAME_DIR");
        const sfs::path game = sfs::absolute(env ? env : "../game");
        if (!sfs::exists(game / "Data" / "Zerora.gan")) return false;
        char pattern[] = "/tmp/tobble-bench-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        folder = pattern;
        previous = sfs::current_path();
        sfs::current_path(folder);
        sfs::create_directory("Data");
        for (const auto& entry : sfs::directory_iterator(game / "Data"))
            sfs::create_symlink(entry.path(), sfs::path("Data") / entry.path().filename());
        sfs::create_directory_symlink(game / "UIK", "UIK");
        sfs::create_directory_symlink(game / "Stage", "Stage");
        sfs::copy(game / "AutoExec.cs", "AutoExec.cs");
        sfs::copy(game / "StaticExec.cs", "StaticExec.cs");
        // Folders last changed a while ago, as an installed game's are (the file layer keeps the
        // listings only of folders that have not just changed).
        const auto before = sfs::file_time_type::clock::now() - std::chrono::hours(24);
        for (const char* name : {".", "Data"}) sfs::last_write_time(name, before);
        return true;
    }
    ~GameFolder() {
        if (!previous.empty()) std::filesystem::current_path(previous);
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

// The whole game headless in a GameFolder, running stage 1 of Story with its chains in and the
// FLOAT option on. Frames are 16 ms of game time.
struct PlayBench {
    GameFolder folder;
    HeadlessPlatform platform;
    std::unique_ptr<GameHost> host;

    bool Start(int bump) {
        if (!folder.Make()) return false;
        platform.SetStepMs(16);
        host = std::make_unique<GameHost>(platform);
        if (!host->Start()) return false;
        GameShareData* share = host->App()->GetGameShareData();
        share->storyHelpFlag = share->helpFinished = 1;
        share->floatOn = 1; // the balls placed smoothly, as on a first run on this machine
        share->bumpOn = bump;
        share->CurrentScene()->nextScene = "SCENE_PLAY_ZAVERO";
        host->Run(300); // past the ready phase, chains in
        return true;
    }
    GameShareData* Share() const { return host->App()->GetGameShareData(); }
    ~PlayBench() {
        if (host) host->Finish();
        host.reset();
    }
};

} // namespace tb::bench
