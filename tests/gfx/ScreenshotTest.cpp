// PNG pictures of frames: the writer, F12 in the running game, and a composed frame for a person to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include <png.h>

#include "gfx/Gf2D.h"
#include "gfx/GfxTestFolder.h"
#include "main/GameHost.h"
#include "platform/Keys.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

using testing_gfx::ScratchFolder;

// Decodes a PNG into 8-bit RGB with libpng's simplified reader.
bool DecodePng(const std::vector<uint8_t>& bytes, int& w, int& h, std::vector<uint8_t>& rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    w = int(image.width);
    h = int(image.height);
    return true;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PngWriter, ChannelsWidenSoWhiteStaysWhite) {
    const uint16_t px[4] = {0xFFFF, 0x8410, 0xF800, 0x0000};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodePng(px, 2, 2, 2, bytes));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(DecodePng(bytes, w, h, rgb));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    const std::vector<uint8_t> expected = {255, 255, 255, 132, 130, 132, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(rgb, expected);
    EXPECT_FALSE(EncodePng(px, 0, 2, 2, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(Screenshot, F12SavesTheFrameIntoScreenshotsWithADateTimeName) {
    ScratchFolder folder("screenshot");
    HeadlessPlatform platform;
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    host.Run(3);
    platform.PushKey(vk::F12, true);
    platform.PushKey(vk::F12, false);
    platform.PushKey(vk::F12, true); // the same second again
    host.Run(2);
    host.Finish();
    const auto first = folder.Path() / "Screenshots" / "2026_01_02_03_04_05.png";
    const auto second = folder.Path() / "Screenshots" / "2026_01_02_03_04_05_2.png";
    ASSERT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(DecodePng(ReadAll(first), w, h, rgb));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_EQ(platform.frame.size(), size_t(640 * 480));
    // The picture is the frame that was drawn (the scene draws the same picture every frame).
    for (size_t i = 0; i < platform.frame.size(); i += 997) {
        const uint16_t p = platform.frame[i];
        EXPECT_EQ(rgb[3 * i] >> 3, p >> 11) << i;
        EXPECT_EQ(rgb[3 * i + 1] >> 2, (p >> 5) & 0x3F) << i;
        EXPECT_EQ(rgb[3 * i + 2] >> 3, p & 0x1F) << i;
    }
}

// Soft-edged ball with an alpha map: colour shaded from the top left, edge fading over a pixel.
void MakeBall(Surface& s, int size, int r, int g, int b) {
    ASSERT_TRUE(s.Create(size, size));
    std::vector<uint8_t> map(size_t(size * size));
    const float c = (size - 1) / 2.0f, radius = size / 2.0f - 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c);
            const float edge = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            map[size_t(y * size + x)] = uint8_t(edge * 63.0f + 0.5f);
            const float light = std::clamp(1.2f - std::hypot(x - c * 0.6f, y - c * 0.6f) / (size * 0.9f), 0.3f, 1.0f);
            s.image.SetPixel(x, y, Color::FromRgb(int(r * light), int(g * light), int(b * light)));
        }
    s.image.SetAlphaMap(std::move(map));
}

TEST(Screenshot, ComposedFrameOfEveryBlitIsWrittenForAPerson) {
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    Gf2D display;
    ASSERT_EQ(display.Create(&platform, 0), 1);
    // Background: a vertical gradient of bands.
    for (int y = 0; y < 480; y += 4) display.FillRect(0, y, 640, 4, Color::FromRgb(20, 30 + y / 6, 60 + y / 5));
    Surface red, blue, glow, arrow;
    MakeBall(red, 32, 230, 40, 40);
    MakeBall(blue, 32, 40, 90, 240);
    MakeBall(glow, 48, 255, 200, 80);
    // An arrow without a map, keyed on magenta: shows mirror and rotation.
    ASSERT_TRUE(arrow.Create(64, 64));
    arrow.image.Clear(Color(0xFF00FF));
    for (int y = 24; y < 40; ++y)
        for (int x = 4; x < 44; ++x) arrow.image.SetPixel(x, y, Color(0xF0F0F0));
    for (int x = 44; x < 62; ++x)
        for (int y = 32 - (62 - x); y <= 32 + (62 - x); ++y) arrow.image.SetPixel(x, y, Color(0xF0C030));

    // The same arrow with an alpha map instead of the key, for the rotated draws (which never key).
    Surface arrowMapped;
    ASSERT_TRUE(arrowMapped.Create(64, 64));
    arrowMapped.image.pixels = arrow.image.pixels;
    std::vector<uint8_t> arrowMap(64 * 64);
    for (size_t i = 0; i < arrowMap.size(); ++i) arrowMap[i] = arrow.image.pixels[i] == Color(0xFF00FF).ToPixel() ? 0 : 63;
    arrowMapped.image.SetAlphaMap(std::move(arrowMap));

    GC* gc = display.GetGC();
    // Row 1: plain alpha balls at fractional positions, and the same smoothed.
    for (int i = 0; i < 10; ++i) display.DrawSurface(red, 20.0f + i * 36.3f, 20.0f + i * 0.4f, 0, Color(), 0, 1.0f);
    display.SetSmoothing(1);
    for (int i = 0; i < 10; ++i) display.DrawSurface(blue, 20.0f + i * 36.3f, 70.0f + i * 0.4f, 0, Color(), 0, 1.0f);
    display.SetSmoothing(0);
    // Row 2: fading opacity, then additive glows over each other.
    for (int i = 0; i < 8; ++i) display.DrawSurface(red, 20.0f + i * 40.0f, 130.0f, 0, Color(), 1, 1.0f - i / 8.0f);
    display.SetBlendMode(1);
    for (int i = 0; i < 6; ++i) display.DrawSurface(glow, 360.0f + i * 20.0f, 120.0f + (i % 2) * 12.0f, 0, Color(), 0, 1.0f);
    display.SetBlendMode(0);
    // Row 3: the arrow plain, mirrored, tinted, stretched.
    display.DrawSurface(arrow, 20.0f, 200.0f, 1, Color(0xFF00FF), 0, 1.0f);
    gc->mirror = 1;
    display.DrawSurface(arrow, 100.0f, 200.0f, 1, Color(0xFF0000 | 0x00FF), 0, 1.0f);
    EXPECT_EQ(display.DrawSurface(arrow, 100.0f, 200.0f, 1, Color(0xFF00FF), 0, 1.0f), 0); // refused
    display.DrawSurface(arrow, 100.0f, 200.0f, 1, Color(0xFE00FE), 0, 1.0f);
    gc->mirror = 0;
    gc->tint = 1;
    gc->tintColor = Color(0x2040FF);
    display.DrawSurface(arrow, 180.0f, 200.0f, 1, Color(0xFE00FE), 0, 1.0f);
    gc->tint = 0;
    gc->stretch = 1;
    gc->stretchSize = Vec2(128.0f, 32.0f);
    display.DrawSurface(red, 260.0f, 216.0f, 0, Color(), 0, 1.0f);
    gc->stretch = 0;
    // Row 4: rotated arrows about their centres, clipped on the right by the rotation clip.
    gc->rotate = 1;
    SurfaceImage& target = display.GetBackBuffer().image;
    std::vector<uint16_t> rightOfClip;
    for (int y = 260; y < 370; ++y)
        for (int x = 440; x < 640; ++x) rightOfClip.push_back(target.GetPixelValue(x, y));
    for (int i = 0; i < 6; ++i) {
        target.rotationAngle = float(i * 30);
        target.anchor = Vec2(40.0f + i * 80.0f, 300.0f);
        target.rotationPivot = Vec2(32.0f, 32.0f);
        target.rotationClipRight = 440;
        display.DrawSurface(arrowMapped, 40.0f + i * 80.0f, 300.0f, 0, Color(), 1, 0.85f);
        display.DrawSurface(glow, 40.0f + i * 80.0f, 390.0f, 0, Color(), 0, 1.0f);
    }
    target.ResetRotationClip();
    gc->rotate = 0;
    // The rotated arrows left everything right of the rotation clip alone.
    size_t k = 0;
    for (int y = 260; y < 370; ++y)
        for (int x = 440; x < 640; ++x) ASSERT_EQ(target.GetPixelValue(x, y), rightOfClip[k++]) << x << "," << y;
    // Lines with pen widths.
    for (int i = 1; i <= 4; ++i) display.DrawLine(500, 220 + i * 20, 620, 200 + i * 30, Color(0xFFFFFF), i);

    const std::filesystem::path outDir = TOBBLE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(outDir);
    const std::string path = (outDir / "gfx-blits.png").string();
    EXPECT_EQ(display.SaveScreenshot(path.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    display.Destroy();
    Platform::SetCurrent(nullptr);
}

} // namespace
} // namespace tb
