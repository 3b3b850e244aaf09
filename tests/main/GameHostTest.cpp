// The host loop with the game on the headless backend: start-up, frames, focus and minimising,
// a second copy, the double-size marker, quit signals.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "main/GameHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/LoadingScene.h"
#include "support/TempDir.h"

namespace tb {
namespace {

// The real program on the headless backend: start, run until the first scene runs, then exit.
TEST(GameHostTest, StartsInLoadSceneAndExitsCleanly) {
    test::TempGameDir dir;
    HeadlessPlatform platform;
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    EXPECT_EQ(host.Run(3), 1);
    EXPECT_EQ(host.FramesRun(), 3);
    GameShareData* share = host.App()->GetGameShareData();
    ASSERT_NE(share->CurrentScene(), nullptr);
    EXPECT_EQ(share->CurrentScene()->name, "SCENE_LOAD");
    auto* load = dynamic_cast<LoadingScene*>(share->CurrentScene());
    ASSERT_NE(load, nullptr);
    EXPECT_GT(platform.presentCount, 0);
    EXPECT_EQ(platform.frameWidth, 640);
    EXPECT_EQ(platform.frameHeight, 480);

    // Any scene sent to "EXIT" ends the loop after its Leave.
    share->CurrentScene()->nextScene = "EXIT";
    EXPECT_EQ(host.Run(5), 0);
    // Leave set the logical screen size.
    EXPECT_EQ(share->screenSize.x, 640.0f);
    EXPECT_EQ(host.Finish(), 0);
}

TEST(GameHostTest, LoadingLeadsToTitleAndWindowCloseEnds) {
    test::TempGameDir dir;
    HeadlessPlatform platform;
    platform.SetStepMs(50);
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    // Without any data the loading scene still waits, fills its bar, holds and hands over.
    for (int i = 0; i < 400 && host.App()->GetShareData()->CurrentScene()->name != "SCENE_TITLE"; ++i) host.Run(1);
    EXPECT_EQ(host.App()->GetShareData()->CurrentScene()->name, "SCENE_TITLE");
    platform.Push(PlatformEvent{PlatformEvent::Quit});
    EXPECT_EQ(host.Run(10), 0);
    EXPECT_EQ(host.Finish(), 0);
}

TEST(GameHostTest, NoFramesWhileMinimisedOrUnfocused) {
    test::TempGameDir dir;
    HeadlessPlatform platform;
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    host.Run(1);
    const long frames = host.FramesRun();
    platform.Push(PlatformEvent{PlatformEvent::Focus, 0, 0, 0, 0});
    for (int i = 0; i < 5; ++i) host.RunPass();
    EXPECT_EQ(host.FramesRun(), frames); // unfocused: the loop polls but runs no frame
    platform.Push(PlatformEvent{PlatformEvent::Focus, 0, 0, 0, 1});
    host.Run(1);
    EXPECT_EQ(host.FramesRun(), frames + 1);
    platform.Push(PlatformEvent{PlatformEvent::Active, 0, 0, 0, 0});
    host.RunPass();
    EXPECT_EQ(host.active, 0);
    // Minimised: the loop waits for events; the headless stand-in reports a close when none come.
    host.RunPass();
    EXPECT_FALSE(host.Running());
    EXPECT_EQ(host.FramesRun(), frames + 1);
    host.Finish();
}

TEST(GameHostTest, SecondCopyRaisesTheRunningOneAndExitsWithZero) {
    test::TempGameDir dir;
    HeadlessPlatform first, second;
    GameHost host(first);
    ASSERT_EQ(host.Start(), 1);
    host.Run(1);
    EXPECT_EQ(first.raiseCount, 0);
    GameHost other(second);
    EXPECT_EQ(other.Start(), 0);
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_FALSE(second.windowOpen);
    host.RunPass();
    EXPECT_EQ(first.raiseCount, 1);
    host.Run(2);
    EXPECT_EQ(first.raiseCount, 1); // one request, one raise
    host.Finish();
}

// SIGTERM and SIGINT take the path of a closed window: the scene is left, the current profile is
// written, the exit code is 0, and the previous handlers are back afterwards.
TEST(GameHostTest, TermAndInterruptSignalsCloseTheGameLikeTheWindow) {
    for (const int sig : {SIGTERM, SIGINT}) {
        test::TempGameDir dir;
        std::filesystem::create_directory("profile");
        struct sigaction before {};
        sigaction(sig, nullptr, &before);
        HeadlessPlatform platform;
        GameHost host(platform);
        ASSERT_EQ(host.Start(), 1);
        host.Run(2);
        std::raise(sig);
        EXPECT_EQ(host.RunPass(), 0) << sig;
        EXPECT_FALSE(host.Running());
        EXPECT_EQ(host.Finish(), 0);
        EXPECT_EQ(test::TempGameDir::ReadFile("profile/nplay.dat"), (std::vector<unsigned char>{0, 0, 0, 0})) << sig;
        struct sigaction after {};
        sigaction(sig, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << sig;
    }
}

TEST(GameHostTest, DoubleSizeMarkerStillDrawsLogicalFrames) {
    test::TempGameDir dir;
    test::TempGameDir::WriteFile("Double.plg", std::string());
    HeadlessPlatform platform;
    GameHost host(platform);
    ASSERT_EQ(host.Start(), 1);
    EXPECT_TRUE(platform.doubleSize);
    host.Run(2);
    EXPECT_EQ(platform.frameWidth, 640);
    EXPECT_EQ(platform.frameHeight, 480);
    host.Finish();
}

} // namespace
} // namespace tb
