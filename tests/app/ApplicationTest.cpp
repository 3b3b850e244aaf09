// The engine shell's application object: frame-time clamp, per-frame input, the exit step.
#include <gtest/gtest.h>

#include "app/Application.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tb {
namespace {

// Records the dt each update receives and how often Leave is called, so the test can check the
// clamp and the exit step.
class DtScene : public Scene {
public:
    int Enter() override { return 1; }
    int Leave() override { ++leaves; return 1; }
    int Update(float dt, int) override { lastDt = dt; return 1; }
    int Draw() override { return 1; }
    float lastDt = -1.0f;
    int leaves = 0;
};

class DtApplication : public Application {
public:
    // Registers a single scene and makes it current, so every Update reaches it.
    int RegisterScenes() override {
        scene = new DtScene();
        scene->name = "ONLY";
        shareData->AddScene(scene);
        shareData->SetCurrentScene(scene);
        return 1;
    }
    DtScene* scene = nullptr;
};

TEST(ApplicationTest, ClampsFrameTimeAndClearsPerFrameInput) {
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    DtApplication app;
    ASSERT_EQ(app.Init(), 1);
    app.AttachWindow(&platform);
    app.RegisterScenes();
    app.OnLButtonDown(0, Point{5, 6});
    app.OnRButtonDown(0, Point{7, 8});
    app.GetShareData()->input.PushChar('x');
    EXPECT_EQ(app.Update(0.2f, 0), 1);
    // A 0.2 s frame reaches the scene clamped to 0.05 s; 0.03 s below passes unchanged.
    EXPECT_FLOAT_EQ(app.scene->lastDt, 0.05f);
    app.Update(0.03f, 0);
    EXPECT_FLOAT_EQ(app.scene->lastDt, 0.03f);
    const InputState& in = app.GetShareData()->input;
    // After an update, the left press and typed characters are gone, while the right press
    // remains.
    EXPECT_EQ(in.LeftDown(), 0);
    EXPECT_EQ(in.RightDown(), 1); // right clicks stay until a consumer takes them
    EXPECT_TRUE(in.Chars().empty());
    app.ExitStep();
    // ExitStep leaves the current scene exactly once.
    EXPECT_EQ(app.scene->leaves, 1);
    // Clears the global so it does not point at the local platform after it is destroyed.
    Platform::SetCurrent(nullptr);
}

} // namespace
} // namespace tb
