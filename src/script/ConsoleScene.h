// The scene class every interactive scene derives from: a scene joined with the console window
// tree and the command language, with the scene clock, mouse tracking and built-in commands.
#pragma once

#include <functional>

#include "app/Scene.h"
#include "script/CommandHost.h"
#include "script/Console.h"
#include "util/GrowArray.h"

namespace tb {

class ConsoleScene : public Scene, public Console, public CommandHost {
public:
    static constexpr int kHistorySize = 10;

    // Builds the console, hides the panels ("Output Hide All"), runs "StaticExec.cs" (only for
    // the first console scene of the run) and "AutoExec.cs".
    ConsoleScene();
    ~ConsoleScene() override;

    int Enter() override;
    int Leave() override;
    // dt is capped at 1 s; above 0.01 s it is split by halving into several steps.
    int Update(float fElapsedTime, int bPaused) override;
    int Draw() override;
    using Console::Draw;

    virtual int OnEnter() { return 1; }
    virtual int OnLeave() { return 1; }
    // The derived scene's update with the scaled step; extra is the application's argument.
    virtual int UpdateScene(float fElapsedTime, int extra);
    virtual int DrawScene() { return 1; }
    int HandleCommand(TokenStream& tokens) override;
    int ExecuteLine(const char* text) override;
    // Messages from windows of the console tree; 0 stops their handling.
    virtual int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2);

    int OnMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    // The panel verbs and targets of OUTPUT; true when any panel command succeeded.
    int HandleOutputCommand(TokenStream& tokens);

    // Process-wide: whether the next console scene built is the first of the run.
    static void ResetFirstSceneFlag();
    // Process-wide: words the program adds to every console scene (the replay recorder's), tried
    // after the scene's own words and before the console's built-ins; 1 when handled. Empty to remove.
    using ExtraCommands = std::function<int(ConsoleScene& scene, TokenStream& tokens)>;
    static void SetExtraCommands(ExtraCommands handler);

    float time = 0.0f;     // scaled seconds
    float realTime = 0.0f; // elapsed seconds
    float speedFactor = 1.0f;
    int updateCount = 0;
    float updateTime = 0.0f;
    float updateRate = 0.0f;
    int drawCount = 0;
    float drawTime = 0.0f;
    float frameRate = 0.0f;
    Vec2 mousePosition;
    int showMouse = 0;
    int msgMouseMove = 0;
    int msgLDown = 0;
    int msgLUp = 0;
    int isLDown = 0;
    int msgRDown = 0;
    int msgRUp = 0;
    int isRDown = 0;
    int drawConsole = 1;
    int m_bAutoProcessUIK = 1;
    int clearOnLeave = 1;
    int trackMouse = 1;
    int consoleAccepted = 0;
    GrowArray<string> commandHistory;
    int historyIndex = -1;

private:
    int RunStep(float fElapsedTime, int extra);
    void BrowseHistory();
    void TrackMouse();
    void RefreshInputPanel();
    void RefreshScenePanel();
};

} // namespace tb
