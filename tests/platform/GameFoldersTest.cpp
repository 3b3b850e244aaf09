// The game folder and the player folder: where they are found, and the real game writing only into
// the player folder (or nowhere, when it cannot be written).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/GameFolders.h"
#include "platform/Keys.h"
#include "scenes/FrontEndSupport.h"
#include "scenes/SelectProfileScene.h"
#include "uik/Dialog.h"
#include "support/FolderSnapshot.h"
#include "support/ScopedFolders.h"

namespace tb {
namespace {

namespace sfs = std::filesystem;

// Sets (or, with nullopt, removes) one environment variable for a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(GameFoldersTest, PlayerFolderFollowsTheEnvironment) {
    using V = std::optional<std::string>;
    struct Case { V own, xdg, home; const char* expected; };
    const Case cases[] = {
        {"/p", "/x", "/h", "/p"},
        {std::nullopt, "/x", "/h", "/x/tobble"},
        {"", "/x", "/h", "/x/tobble"},
        {std::nullopt, "relative", "/h", "/h/.local/share/tobble"}, // only an absolute XDG_DATA_HOME counts
        {std::nullopt, std::nullopt, "/h", "/h/.local/share/tobble"},
    };
    for (const Case& c : cases) {
        ScopedEnv own("TOBBLE_PLAYER_DIR", c.own), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(FindPlayerFolder(), c.expected) << c.own.value_or("-") << " " << c.xdg.value_or("-");
    }
}

// The real game with the copied game folder (the working directory) as its data and a separate home.
class PlayerFolderGame : public test::FrontEndGame {
protected:
    void SetUp() override {
        FrontEndGame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        char pattern[] = "/tmp/tobble-home-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_home = pattern;
        m_gameFolder = sfs::current_path();
    }
    void TearDown() override {
        FrontEndGame::TearDown();
        m_folders.reset();
        std::error_code ec;
        if (!m_home.empty()) sfs::remove_all(m_home, ec);
    }
    void UseFolders(const std::string& player) {
        m_folders.emplace(PrepareFolders(m_gameFolder.string(), player));
        m_shipped = test::FolderSnapshot(m_gameFolder);
    }
    bool GameFolderUntouched() { return test::FolderSnapshot(m_gameFolder) == m_shipped; }

    // From start through the title to the first profile, typed and accepted, and the main menu.
    void MakeFirstProfile(const std::string& name) {
        Start();
        ASSERT_TRUE(RunUntil("SCENE_TITLE", 1500));
        platform.PushKey(vk::RETURN, true);
        platform.PushKey(vk::RETURN, false);
        auto* scene = dynamic_cast<SelectProfileScene*>(
            RunUntil("SCENE_SELECT_PROFILE") ? Current() : nullptr);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(RunWhileNot([&] { return scene->addDialog->IsVisible(); }, 300));
        host->Run(1);
        Type(name);
        platform.PushKey(vk::RETURN, true);
        platform.PushKey(vk::RETURN, false);
        ASSERT_TRUE(RunWhileNot([&] { return scene->listDialog->IsVisible(); }, 50));
        for (size_t i = 0; i < scene->listDialog->ChildCount(); ++i)
            if (scene->listDialog->ChildAt(i)->GetId() == SelectProfileScene::kAccept)
                ClickButton(dynamic_cast<SpriteButton*>(scene->listDialog->ChildAt(i)));
        ASSERT_TRUE(RunUntil("SCENE_MAIN_MENU", 300));
    }

    std::string m_home;
    sfs::path m_gameFolder;

private:
    std::optional<test::ScopedFolders> m_folders;
    std::map<std::string, uint64_t> m_shipped;
};

TEST_F(PlayerFolderGame, FirstStartMakesThePlayerFolderAndWritesNothingElse) {
    ScopedEnv own("TOBBLE_PLAYER_DIR", std::nullopt), xdg("XDG_DATA_HOME", std::nullopt), home("HOME", m_home);
    UseFolders(FindPlayerFolder());
    const sfs::path player = m_home + "/.local/share/tobble";
    MakeFirstProfile("Zo\xE9");
    platform.PushKey(vk::F12, true);
    platform.PushKey(vk::F12, false);
    host->Run(2);
    platform.Push(PlatformEvent{PlatformEvent::Quit});
    host->Run(5);
    EXPECT_EQ(host->Finish(), 0);

    EXPECT_TRUE(platform.messageBoxes.empty());
    // The profile folder is named in UTF-8; "nplay.dat" keeps the game's byte.
    EXPECT_TRUE(sfs::is_directory(player / "profile" / "Zo\xC3\xA9"));
    EXPECT_EQ(test::TempGameDir::ReadFile((player / "profile" / "nplay.dat").string()),
              (std::vector<unsigned char>{3, 0, 0, 0, 'Z', 'o', 0xE9}));
    EXPECT_TRUE(sfs::is_directory(player / "Log"));
    EXPECT_TRUE(sfs::exists(player / "tobble.lock"));
    ASSERT_TRUE(sfs::is_directory(player / "Screenshots"));
    EXPECT_FALSE(sfs::is_empty(player / "Screenshots"));
    EXPECT_TRUE(GameFolderUntouched());
}

TEST_F(PlayerFolderGame, UnwritablePlayerFolderIsToldOnceAndTheGamePlaysWithoutSaving) {
    // A plain file where a folder would have to be: no one can write there, not even root.
    test::TempGameDir::WriteFile(m_home + "/blocked", std::string("x"));
    UseFolders(m_home + "/blocked/tobble");
    MakeFirstProfile("Ann");
    platform.PushKey(vk::F12, true);
    platform.PushKey(vk::F12, false);
    host->Run(2);
    platform.Push(PlatformEvent{PlatformEvent::Quit});
    host->Run(5);
    EXPECT_EQ(host->Finish(), 0);

    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_NE(platform.messageBoxes[0].find(m_home + "/blocked/tobble"), std::string::npos);
    EXPECT_TRUE(GameFolderUntouched());
    EXPECT_EQ(test::FolderSnapshot(m_home).size(), 1u);
}

} // namespace
} // namespace tb
