/*
 * Checks ShareData's scene manager against a headless platform. Each ProbeScene appends
 * "NAME:call" entries to a shared log, and the tests compare that log with the expected order of
 * enter, update, draw, afterdraw and leave. A scene requests a switch by setting nextScene. A
 * switch set in Update suppresses that frame's draw and takes effect at the next Update, with dt
 * 0. A switch set in Enter chains within the same Update. An unregistered name ends the run. The
 * registry, duplicate handling and frame-rate clock are checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShareData.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

// Records what the manager asks of it; can request a switch from Enter or Update.
class ProbeScene : public Scene {
public:
    ProbeScene(const char* sceneName, std::vector<std::string>* log) : m_log(log) { name = sceneName; }
    int Enter() override {
        Record("enter");
        // switchOnEnter is never cleared, so the request repeats every time this scene is entered.
        if (!switchOnEnter.empty()) nextScene = switchOnEnter.c_str();
        return 1;
    }
    int Leave() override { Record("leave"); return 1; }
    int Update(float dt, int) override {
        lastDt = dt;
        ++updates;
        Record("update");
        if (!switchOnUpdate.empty()) {
            nextScene = switchOnUpdate.c_str();
            // Cleared so the request fires in one Update only.
            switchOnUpdate.clear();
        }
        return 1;
    }
    int Draw() override { Record("draw"); return 1; }
    int AfterDraw() override { Record("afterdraw"); return 1; }

    std::string switchOnEnter;
    std::string switchOnUpdate;
    float lastDt = -1.0f;
    int updates = 0;

private:
    void Record(const char* what) { m_log->push_back(std::string(name.c_str()) + ":" + what); }
    std::vector<std::string>* m_log;
};

struct SceneManagerTest : ::testing::Test {
    // The display is created on the headless platform so Draw can present and presentCount can be
    // counted; the destructor clears the global again.
    SceneManagerTest() {
        Platform::SetCurrent(&platform);
        share.display.Create(&platform, 0);
    }
    ~SceneManagerTest() override { Platform::SetCurrent(nullptr); }
    ProbeScene* Add(const char* name) {
        auto* s = new ProbeScene(name, &log);
        EXPECT_EQ(share.AddScene(s), 1);
        return s;
    }
    // Draw runs only after a successful Update; the frame counts as good only if both return 1.
    int Frame(float dt) {
        const int u = share.Update(dt, 0);
        const int d = u ? share.Draw() : 0;
        return u && d;
    }
    HeadlessPlatform platform;
    ShareData share;
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, FirstUpdateEntersStartSceneOnce) {
    ProbeScene* load = Add("SCENE_LOAD");
    share.SetCurrentSceneByName("SCENE_LOAD");
    ASSERT_EQ(Frame(0.02f), 1);
    ASSERT_EQ(Frame(0.02f), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"SCENE_LOAD:enter", "SCENE_LOAD:update", "SCENE_LOAD:draw",
                                             "SCENE_LOAD:afterdraw", "SCENE_LOAD:update", "SCENE_LOAD:draw",
                                             "SCENE_LOAD:afterdraw"}));
    EXPECT_FLOAT_EQ(load->lastDt, 0.02f);
    // sceneTime accumulates both frames: 0.02 + 0.02 = 0.04. The scene is entered once, before its
    // first update.
    EXPECT_FLOAT_EQ(load->sceneTime, 0.04f);
    EXPECT_EQ(platform.presentCount, 2);
}

TEST_F(SceneManagerTest, SwitchRequestedInUpdateDrawsNothingThatFrame) {
    ProbeScene* a = Add("A");
    ProbeScene* b = Add("B");
    share.SetCurrentScene(a);
    Frame(0.01f);
    a->switchOnUpdate = "B";
    log.clear();
    const int presented = platform.presentCount;
    ASSERT_EQ(Frame(0.01f), 1);
    // In the frame that requests B, only A updates: nothing is drawn or presented.
    EXPECT_EQ(log, (std::vector<std::string>{"A:update"}));
    EXPECT_EQ(platform.presentCount, presented);
    log.clear();
    Frame(0.03f);
    // The next frame leaves A and enters B before updating B, even though 0.03 s passed.
    EXPECT_EQ(log, (std::vector<std::string>{"A:leave", "B:enter", "B:update", "B:draw", "B:afterdraw"}));
    EXPECT_EQ(b->lastDt, 0.0f); // dt is 0 in the update that switched
    EXPECT_EQ(b->sceneTime, 0.0f);
}

TEST_F(SceneManagerTest, EnterThatSwitchesChainsOnInTheSameUpdate) {
    ProbeScene* a = Add("A");
    ProbeScene* b = Add("B");
    Add("C");
    b->switchOnEnter = "C";
    share.SetCurrentScene(a);
    Frame(0.01f);
    a->switchOnUpdate = "B";
    Frame(0.01f);
    log.clear();
    Frame(0.01f);
    // B's request for C, made in Enter, is handled in the same Update, so B is entered and left
    // without ever updating or drawing.
    EXPECT_EQ(log, (std::vector<std::string>{"A:leave", "B:enter", "B:leave", "C:enter", "C:update", "C:draw",
                                             "C:afterdraw"}));
    EXPECT_EQ(share.CurrentScene()->name, "C");
}

TEST_F(SceneManagerTest, UnknownNameEndsAfterLeave) {
    ProbeScene* a = Add("A");
    share.SetCurrentScene(a);
    Frame(0.01f);
    a->switchOnUpdate = "EXIT";
    Frame(0.01f);
    log.clear();
    // "EXIT" names no registered scene, so Update leaves A, clears the current scene and returns
    // 0.
    EXPECT_EQ(share.Update(0.01f, 0), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"A:leave"}));
    EXPECT_EQ(share.CurrentScene(), nullptr);
    EXPECT_EQ(share.Draw(), 1); // nothing to draw: the caller has already stopped
}

TEST_F(SceneManagerTest, DuplicateNameKeepsTheFirstAndRegistryStaysSorted) {
    ProbeScene* first = Add("SCENE_TITLE");
    // A duplicate name and a null scene are both refused with 0, and the first "SCENE_TITLE" stays
    // registered.
    EXPECT_EQ(share.AddScene(new ProbeScene("SCENE_TITLE", &log)), 0);
    EXPECT_EQ(share.AddScene(nullptr), 0);
    for (const char* n : {"STD_GAMEPLAY", "SCENE_LOAD", "SCENE_CREDIT", "SCENE_HELP", "SCENE_OPTION"}) Add(n);
    EXPECT_EQ(share.FindScene("SCENE_TITLE"), first);
    EXPECT_EQ(share.SceneCount(), 6u);
    for (size_t i = 1; i < share.SceneCount(); ++i)
        EXPECT_LT(string::Compare(share.SceneAt(i - 1)->name.c_str(), share.SceneAt(i)->name.c_str()), 0);
    EXPECT_EQ(first->owner, &share);
}

TEST_F(SceneManagerTest, FrameRateAfterOneSecondOfClock) {
    share.SetCurrentScene(Add("A"));
    for (int i = 0; i < 19; ++i) share.Update(0.05f, 0);
    // 19 updates make 0.95 s, so no rate has been computed yet; the 20th reaches 1 s and gives 20
    // frames per second.
    EXPECT_EQ(share.framesPerSecond, 0.0f);
    share.Update(0.05f, 0);
    EXPECT_NEAR(share.framesPerSecond, 20.0f, 0.01f);
    share.Update(0.05f, 1);
    // The update passed 1 leaves unpausedTime at the 1.0 s of the twenty before it.
    EXPECT_NEAR(share.unpausedTime, 1.0f, 1e-4f);
}

} // namespace
} // namespace tb
