/*
 * Forwards frame steps and window events to the share data, with each call guarded so nothing
 * happens before Init creates it: the input handlers then report 1, while Update and Draw report
 * 0. The constructor reads the Double.plg marker into doubleSize, which is handed to the display
 * when the window is attached. Update clamps dt, runs the share data, and then ends the input
 * frame.
 */
#include "app/Application.h"

#include "platform/FileSystem.h"
#include "platform/Keys.h"

namespace tb {

Application::Application() {
    FILE* marker = fs::OpenFile("Double.plg", "rb");
    if (marker) {
        doubleSize = 1;
        std::fclose(marker);
    }
}

Application::~Application() = default;

int Application::Init() {
    if (!shareData) shareData = std::make_unique<ShareData>();
    return shareData ? 1 : 0;
}

int Application::AttachWindow(Platform* platform) {
    if (shareData) shareData->display.Create(platform, doubleSize);
    windowAttached = 1;
    return 1;
}

int Application::Shutdown() {
    if (shareData) shareData->display.Destroy();
    return 1;
}

int Application::Update(float fElapsedTime, int bPaused) {
    // The clamp comes before the null check, so a stall of 0.3 s advances the scene by only 0.05
    // s.
    if (double(fElapsedTime) > 0.05) fElapsedTime = 0.05f;
    if (!shareData) return 0;
    const int result = shareData->Update(fElapsedTime, bPaused);
    // EndFrame runs after the update, so this frame's input events stay visible to the whole
    // update before they are cleared.
    shareData->input.EndFrame();
    return result;
}

int Application::Draw() { return shareData && shareData->Draw() != 0 ? 1 : 0; }

int Application::OnKeyUp(int vk) { return shareData ? shareData->input.OnKeyUp(vk) : 1; }
int Application::OnKeyDown(int key) {
    if (!shareData) return 1;
    // F12 saves the last drawn frame into "Screenshots\"; the key still reaches the input state.
    if (key == vk::F12) shareData->display.SaveScreenshotNow();
    return shareData->input.OnKeyDown(key);
}
int Application::OnChar(int byte) { return shareData ? shareData->input.OnChar(byte) : 1; }

int Application::OnMouseMove(int, Point point) {
    if (shareData) shareData->input.OnMouseMove(point);
    return 1;
}

int Application::OnLButtonDown(int, Point point) {
    if (shareData) shareData->input.OnLButtonDown(point);
    return 1;
}

int Application::OnLButtonUp(int, Point point) {
    if (shareData) shareData->input.OnLButtonUp(point);
    return 1;
}

int Application::OnRButtonDown(int, Point point) {
    if (shareData) shareData->input.OnRButtonDown(point);
    return 1;
}

int Application::OnRButtonUp(int, Point point) {
    if (shareData) shareData->input.OnRButtonUp(point);
    return 1;
}

void Application::ExitStep() {
    if (!shareData || !shareData->current) return;
    shareData->current->nextScene = "EXIT";
    // Setting nextScene does nothing by itself until an update acts on it, so one short step is
    // run here, and its frame events are then cleared as Update does.
    shareData->Update(0.01f, 0);
    shareData->input.EndFrame();
}

} // namespace tb
