// Test support for the front-end scenes: the real game on the headless backend in a temp copy of
// the generated game folder, with helpers to reach scenes and click widgets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "main/GameHost.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"
#include "support/TempDir.h"
#include "uik/Button.h"
#include "uik/Window.h"

namespace tb::test {

class FrontEndGame : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path game = TOBBLE_GAME_DIR;
        if (!std::filesystem::exists(game / "data" / "mainmenu.gan") &&
            !std::filesystem::exists(game / "Data" / "mainmenu.gan"))
            GTEST_SKIP() << "no generated game folder";
        dir = std::make_unique<TempGameDir>();
        ASSERT_TRUE(CopyGameFolder(game, dir->Path()));
    }
    void TearDown() override {
        if (host) host->Finish();
        host.reset();
        dir.reset();
    }

    void Start() {
        platform.SetStepMs(20);
        host = std::make_unique<GameHost>(platform);
        ASSERT_EQ(host->Start(), 1);
    }
    GameShareData* Share() { return host->App()->GetGameShareData(); }
    Scene* Current() { return Share()->CurrentScene(); }
    std::string CurrentName() { return Current() ? Current()->name.c_str() : ""; }

    // Runs frames until the named scene is current and settled (its switch carried out); false
    // when it does not come within the limit or the program ends.
    bool RunUntil(const char* sceneName, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (CurrentName() == sceneName && Current()->nextScene.empty()) return true;
            if (!host->Run(1)) return false;
        }
        return CurrentName() == sceneName;
    }
    template <typename Pred>
    bool RunWhileNot(Pred pred, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            if (!host->Run(1)) return false;
        }
        return pred();
    }

    // The screen point at the centre of a sprite button's (or any window's) picture.
    static Point CentreOf(const Window* w, const Sprite* picture) {
        Rect r{0, 0, 0, 0};
        if (picture) FirstFrameBounds(picture, r);
        const Vec2 local(static_cast<float>(r.left + r.right) * 0.5f, static_cast<float>(r.top + r.bottom) * 0.5f);
        const Vec2 p = w->LocalToScreen(local);
        return Point{static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // Move, press and release on separate frames, then one more frame for the reaction.
    void Click(Point p) {
        platform.PushMouse(PlatformEvent::MouseMove, p.x, p.y);
        host->Run(1);
        platform.PushMouse(PlatformEvent::LButtonDown, p.x, p.y);
        host->Run(1);
        platform.PushMouse(PlatformEvent::LButtonUp, p.x, p.y);
        host->Run(1);
    }
    void ClickButton(const SpriteButton* b) { Click(CentreOf(b, b->GetNormalPicture())); }
    void Type(const std::string& text) {
        for (char c : text) platform.PushChar(static_cast<unsigned char>(c));
        host->Run(1);
    }

    // The last presented frame as a PNG in build/test-output/.
    void SavePicture(const char* fileName) {
        const std::filesystem::path out = std::filesystem::path(TOBBLE_GAME_DIR).parent_path() / "test-output";
        std::filesystem::create_directories(out);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(platform.frame.data(), platform.frameWidth, platform.frameHeight, platform.frameWidth, png));
        std::ofstream file(out / fileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    HeadlessPlatform platform;
    std::unique_ptr<TempGameDir> dir;
    std::unique_ptr<GameHost> host;
};

} // namespace tb::test
