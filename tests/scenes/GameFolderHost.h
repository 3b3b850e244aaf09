// Test support: the real game on the headless platform, run in a temporary copy of the generated
// game folder (one copy per test suite), with helpers to switch scenes, click and save frames.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "main/GameHost.h"
#include "platform/Audio.h"
#include "platform/FileSystem.h"
#include "platform/PngWriter.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"
#include "sound/SoundManager.h"
#include "support/TempDir.h"
#include "uik/UikResources.h"

namespace tb::test {

// A sound device that plays nothing: every started instance counts as playing until stopped, so
// tests can tell which effects and music the scenes started and stopped.
class CountingAudio : public Audio {
public:
    class Clip : public AudioClip {
    public:
        int Play(int) override { return ++m_playing, 1; }
        void Stop() override { m_playing = 0; }
        int PlayingCount() const override { return m_playing; }

    private:
        int m_playing = 0;
    };
    int Open() override { return m_open = 1; }
    void Close() override { m_open = 0; }
    int IsOpen() const override { return m_open; }
    std::unique_ptr<AudioClip> LoadClip(const char* gamePath, int) override {
        if (!m_open || !fs::Exists(gamePath)) return nullptr;
        return std::make_unique<Clip>();
    }

private:
    int m_open = 0;
};

class GameFolderHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path game = TOBBLE_GAME_DIR;
        if (!std::filesystem::exists(game / "Data" / "Zerora.gan")) return;
        char pattern[] = "/tmp/tobble-scenes-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        if (!made) return;
        if (!CopyGameFolder(game, made)) {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
            return;
        }
        Copy() = made;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!Copy().empty()) std::filesystem::remove_all(Copy(), ec);
        Copy().clear();
    }
    static std::filesystem::path& Copy() {
        static std::filesystem::path path;
        return path;
    }

    void SetUp() override {
        if (Copy().empty()) GTEST_SKIP() << "no generated game folder at " << TOBBLE_GAME_DIR;
        m_previousDir = std::filesystem::current_path();
        std::filesystem::current_path(Copy());
        m_logBefore = LogBytes();
        platform.SetStepMs(16);
        // Started first, the counting device is the one the game keeps.
        SoundManager::Start(std::make_unique<CountingAudio>());
        host = std::make_unique<GameHost>(platform);
        ASSERT_EQ(host->Start(), 1);
        host->Run(1);
    }
    void TearDown() override {
        if (m_previousDir.empty()) return;
        if (host) host->Finish();
        host.reset();
        SoundManager::Shutdown();
        UikResources::Get().Release();
        EXPECT_EQ(LogBytes(), m_logBefore) << "errors were logged in " << (Copy() / "Log");
        std::filesystem::current_path(m_previousDir);
    }

    GameShareData* Share() const { return host->App()->GetGameShareData(); }
    Scene* Current() const { return Share()->CurrentScene(); }
    std::string CurrentName() const { return Current() ? Current()->name.c_str() : ""; }

    // Asks the current scene to switch and runs until the new scene is current.
    template <typename T>
    T* SwitchTo(const char* name) {
        Current()->nextScene = name;
        host->Run(2);
        EXPECT_EQ(CurrentName(), name);
        return dynamic_cast<T*>(Current());
    }
    // Moves there, presses and releases the left button, and runs two frames.
    void Click(int x, int y) {
        platform.PushMouse(PlatformEvent::MouseMove, x, y);
        platform.PushMouse(PlatformEvent::LButtonDown, x, y);
        platform.PushMouse(PlatformEvent::LButtonUp, x, y);
        host->Run(2);
    }
    uint16_t Pixel(int x, int y) const { return platform.frame[size_t(y) * size_t(platform.frameWidth) + size_t(x)]; }
    // The last presented frame as a PNG in the build's test-output folder.
    void SaveFrame(const char* fileName) const {
        const std::filesystem::path outDir = TOBBLE_TEST_OUTPUT_DIR;
        std::filesystem::create_directories(outDir);
        std::vector<uint8_t> png;
        ASSERT_TRUE(
            EncodePng(platform.frame.data(), platform.frameWidth, platform.frameHeight, platform.frameWidth, png));
        std::ofstream(outDir / fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    // Errors logged so far are expected (the test checked them itself).
    void ResetLogBaseline() { m_logBefore = LogBytes(); }
    static uintmax_t LogBytes() {
        uintmax_t total = 0;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(Copy() / "Log", ec))
            if (e.is_regular_file()) total += e.file_size();
        return total;
    }

    HeadlessPlatform platform;
    std::unique_ptr<GameHost> host;

private:
    std::filesystem::path m_previousDir;
    uintmax_t m_logBefore = 0;
};

} // namespace tb::test
