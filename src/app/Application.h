// The application object the main loop talks to: owns the share data, forwards input, clamps dt.
#pragma once

#include <memory>

#include "app/ShareData.h"
#include "util/Vec2.h"

namespace tb {

class Platform;

class Application {
public:
    // Reads the "Double.plg" marker (its presence only) into doubleSize.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates a plain ShareData when none exists; 1 when the share data exists.
    virtual int Init();
    // Creates the display device on the platform's window.
    virtual int AttachWindow(Platform* platform);
    // Destroys the display device.
    virtual int Shutdown();
    virtual int RegisterScenes() = 0;
    virtual int LoadResources() { return 1; }
    // dt above 0.05 s is clamped; the input's per-frame events are cleared afterwards.
    virtual int Update(float fElapsedTime, int bPaused);
    virtual int Draw();

    virtual int OnKeyUp(int vk);
    virtual int OnKeyDown(int vk);
    virtual int OnChar(int byte);
    virtual int OnMouseMove(int buttons, Point point);
    virtual int OnLButtonDown(int buttons, Point point);
    virtual int OnLButtonUp(int buttons, Point point);
    virtual int OnRButtonDown(int buttons, Point point);
    virtual int OnRButtonUp(int buttons, Point point);

    // After the loop: the current scene is sent to "EXIT" so that its Leave runs.
    void ExitStep();

    ShareData* GetShareData() const { return shareData.get(); }

    int windowAttached = 0;
    int doubleSize = 0;

protected:
    std::unique_ptr<ShareData> shareData;
};

} // namespace tb
