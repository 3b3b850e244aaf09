/*
 * Joins a scene with the console window tree and the command language. Construction runs the
 * start-up scripts, and Update feeds the clocks and splits long steps. Each step routes input
 * through the console before the derived scene's UpdateScene. Draw paints the scene, then the
 * console, then an optional mouse marker. Command text arrives from the input line through
 * OnMessage and goes to HandleCommand, which tries the extra words, then this class's words, then
 * CommandHost's built-ins.
 */
#include "script/ConsoleScene.h"

#include <cstdlib>

#include "app/ShareData.h"
#include "platform/Platform.h"
#include "uik/EditBox.h"

namespace tb {
namespace {

// Process-wide. The first ConsoleScene constructed clears it, so StaticExec.cs runs once per run
// unless ResetFirstSceneFlag sets it again.
bool g_firstConsoleScene = true;
ConsoleScene::ExtraCommands g_extraCommands;

// False for an empty token, so an OUTPUT line without a target is rejected.
bool AllDigits(const string& token) {
    if (token.empty()) return false;
    for (size_t i = 0; i < token.length(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    return true;
}

} // namespace

void ConsoleScene::ResetFirstSceneFlag() { g_firstConsoleScene = true; }

void ConsoleScene::SetExtraCommands(ExtraCommands handler) { g_extraCommands = std::move(handler); }

// Virtual calls made here resolve to ConsoleScene's own overrides, not a further-derived scene's,
// so these scripts reach only the extra words, this class's words and the built-ins. The panels
// are hidden before any script runs, so a script can still show them.
ConsoleScene::ConsoleScene() {
    ExecuteLine("Output Hide All");
    if (g_firstConsoleScene) {
        g_firstConsoleScene = false;
        ExecuteLine("call = \"StaticExec.cs\"");
    }
    ExecuteLine("call = \"AutoExec.cs\"");
}

ConsoleScene::~ConsoleScene() = default;

// Starts the mouse at the owner's last move point and zeroes every clock and rate; Enter returns
// OnEnter's result.
int ConsoleScene::Enter() {
    if (owner) {
        const Point p = owner->input.MovePoint();
        mousePosition = Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    time = realTime = 0.0f;
    updateCount = drawCount = 0;
    updateTime = drawTime = 0.0f;
    updateRate = frameRate = 0.0f;
    return OnEnter();
}

int ConsoleScene::Leave() {
    OnLeave();
    // The pointer is put back at the scene's last tracked mouse position.
    if (owner) owner->input.SetPointer(Point{static_cast<int>(mousePosition.x), static_cast<int>(mousePosition.y)});
    // Attached panel windows are always dropped; the scene's own windows are dropped only when
    // clearOnLeave is set.
    ClearPanelContents();
    if (clearOnLeave) Clear();
    return 1;
}

// Steps above 0.01 s are halved recursively: the first half runs as one nested Update and the
// second as one step. A step of 0.05 gives steps of 0.00625, 0.00625, 0.0125 and 0.025, and only
// the last receives bPaused while the others get 0. A 5 s step is first capped to 1 s.
int ConsoleScene::Update(float fElapsedTime, int bPaused) {
    float dt = fElapsedTime;
    if (dt > 1.0f) dt = 1.0f;
    if (dt > 0.01f) {
        dt *= 0.5f;
        if (!Update(dt, 0)) return 0;
    }
    return RunStep(dt, bPaused);
}

// F2 steps back and F3 forward, each wrapping around. From the -1 set after a command, F2 reaches
// the newest entry and F3 the oldest. With an empty history nothing is shown.
void ConsoleScene::BrowseHistory() {
    if (!owner) return;
    InputState& input = owner->input;
    const int count = static_cast<int>(commandHistory.size());
    bool moved = false;
    if (input.TakeKeyRelease(KeyIndex::F2)) {
        if (--historyIndex < 0) historyIndex = count - 1;
        moved = true;
    } else if (input.TakeKeyRelease(KeyIndex::F3)) {
        if (++historyIndex >= count) historyIndex = 0;
        moved = true;
    }
    if (moved && historyIndex >= 0 && historyIndex < count) {
        const string& entry = commandHistory[static_cast<size_t>(historyIndex)];
        InputLine()->SetCaption(entry);
        const int end = static_cast<int>(entry.length());
        InputLine()->SetSelection(end, end);
    }
}

void ConsoleScene::TrackMouse() {
    InputState& input = owner->input;
    // Each flag holds for this step only. The position comes from the last pending event in the
    // order move, left down, left up, right down, right up.
    auto take = [&](int pending, Point p, int& flag) {
        flag = pending ? 1 : 0;
        if (pending) mousePosition = Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
    };
    take(input.Moved(), input.MovePoint(), msgMouseMove);
    take(input.LeftDown(), input.LeftDownPoint(), msgLDown);
    take(input.LeftUp(), input.LeftUpPoint(), msgLUp);
    take(input.RightDown(), input.RightDownPoint(), msgRDown);
    take(input.RightUp(), input.RightUpPoint(), msgRUp);
    // isLDown and isRDown persist between steps: they change only on a down or up event.
    if (msgLDown) isLDown = 1;
    if (msgLUp) isLDown = 0;
    if (msgRDown) isRDown = 1;
    if (msgRUp) isRDown = 0;
}

void ConsoleScene::RefreshInputPanel() {
    string text = " Mouse Position\r\n ( ";
    text += string::FromInt(static_cast<int>(mousePosition.x));
    text += " , ";
    text += string::FromInt(static_cast<int>(mousePosition.y));
    text += " )\r\n\r\n";
    const int flags[7] = {msgMouseMove, msgLDown, msgLUp, isLDown, msgRDown, msgRUp, isRDown};
    const char* labels[7] = {" msg MouseMove", " msg L Down", " msg L Up", " Is L Down",
                             " msg R Down",    " msg R Up",   " Is R Down"};
    for (int i = 0; i < 7; ++i) {
        text += " ";
        text += string::FromInt(flags[i]);
        text += labels[i];
        if (i < 6) text += "\r\n";
    }
    // Written only while the input panel is shown and open.
    SetPanelText(kInputPanel, text, 1);
}

void ConsoleScene::RefreshScenePanel() {
    string text = " Time = " + string::FromFloat(time) + "\r\n";
    text += " Real Time = " + string::FromFloat(realTime) + "\r\n";
    text += " Speed Time = " + string::FromFloat(speedFactor) + "\r\n";
    text += " FPS = " + string::FromInt(static_cast<int>(frameRate));
    text += ", PFPS = " + string::FromInt(static_cast<int>(updateRate)) + "\r\n";
    text += " SceneName \r\n \"" + name + "\"";
    SetPanelText(kScenePanel, text, 1);
}

int ConsoleScene::RunStep(float dt, int extra) {
    // time runs at speedFactor times real time. drawTime also advances here, so Draw's frame rate
    // is draws per elapsed update time.
    time += dt * speedFactor;
    realTime += dt;
    drawTime += dt;
    updateCount += 1;
    updateTime += dt;
    // The rate is recomputed once more than a second has gathered: 120 steps over 1.01 s give
    // about 118.8.
    if (updateTime > 1.0f) {
        updateRate = static_cast<float>(updateCount) / updateTime;
        updateCount = 0;
        updateTime = 0.0f;
    }
    // Without an owner there is no input, so the scene updates straight away.
    if (!owner) return UpdateScene(dt * speedFactor, extra);
    InputState& input = owner->input;

    BrowseHistory();
    if (trackMouse) TrackMouse();

    consoleAccepted = 0;
    // A failed console input pass is reported and ends the step with 0, without calling
    // UpdateScene.
    if (m_bAutoProcessUIK && !Console::ProcessInput(dt, input, &consoleAccepted, Vec2())) {
        if (Platform* platform = Platform::Current())
            platform->ShowMessageBox(
                "m_bAutoProcessUIK Error WindowContainerCS::Process( fElapsedTime , input , bAcceptAction , vOrigin ) ) ",
                "Error", kMessageBoxIconError);
        return 0;
    }
    RefreshInputPanel();
    LayoutMinimized();
    // The console's own windows took the clicks: the scene must not act on them too.
    if (consoleAccepted) input.TakeClicks();

    int result;
    if (InputAccepted()) {
        // While a console window holds the input, the scene runs with every mouse flag zeroed.
        // Restoring them afterwards keeps isLDown and isRDown right, since the next TrackMouse
        // changes those only on events.
        const int saved[7] = {msgMouseMove, msgLDown, msgLUp, isLDown, msgRDown, msgRUp, isRDown};
        msgMouseMove = msgLDown = msgLUp = isLDown = msgRDown = msgRUp = isRDown = 0;
        result = UpdateScene(dt * speedFactor, extra);
        msgMouseMove = saved[0];
        msgLDown = saved[1];
        msgLUp = saved[2];
        isLDown = saved[3];
        msgRDown = saved[4];
        msgRUp = saved[5];
        isRDown = saved[6];
    } else {
        result = UpdateScene(dt * speedFactor, extra);
    }
    if (trackMouse) input.TakeMouseEvents();
    return result;
}

int ConsoleScene::UpdateScene(float, int) { return 1; }

int ConsoleScene::Draw() {
    drawCount += 1;
    // Like the update rate, the frame rate is recomputed once drawTime passes a second.
    if (drawTime > 1.0f) {
        frameRate = static_cast<float>(drawCount) / drawTime;
        drawCount = 0;
        drawTime = 0.0f;
    }
    RefreshScenePanel();
    // The scene draws first, so the console and the mouse marker lie on top. A failed DrawScene
    // ends Draw before either is drawn.
    if (!DrawScene()) return 0;
    if (!owner) return 1;
    Gf2D& display = owner->display;
    if (drawConsole) Console::Draw(display);
    if (showMouse) {
        const int x = static_cast<int>(mousePosition.x), y = static_cast<int>(mousePosition.y);
        // The marker is a 4 by 4 black square with a 2 by 2 white centre on the tracked position.
        display.FillRect(x - 2, y - 2, 4, 4, Color(0x000000));
        display.FillRect(x - 1, y - 1, 2, 2, Color(0xFFFFFF));
    }
    return 1;
}

int ConsoleScene::ExecuteLine(const char* text) { return CommandHost::ExecuteLine(text); }

int ConsoleScene::OnWindowMessage(int, int, intptr_t, intptr_t) { return 1; }

int ConsoleScene::OnMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) {
    // For this message from the input line, param1 points at the line's text, and a copy of it is
    // executed. A handled non-empty line joins the history, dropping the oldest once more than 10
    // are kept, and the input line is emptied. An unhandled line stays in the input line for
    // editing.
    if (messageId == 0x30002 && senderId == kInputLineId && param1) {
        string* text = reinterpret_cast<string*>(param1);
        const string line = *text;
        if (ExecuteLine(line.c_str())) {
            if (!line.empty()) {
                commandHistory.push_back(line);
                if (static_cast<int>(commandHistory.size()) > kHistorySize) commandHistory.erase(0);
            }
            // Resetting to -1 makes the next F2 start from the newest entry.
            historyIndex = -1;
            *text = "";
        }
    }
    // The derived scene sees every message, and a 0 from it also skips the panel toggle below.
    if (!OnWindowMessage(senderId, messageId, param1, param2)) return 0;
    // Title buttons carry consecutive ids, so the sender id minus kTitleButtonId is the panel
    // number.
    if (messageId == 0x20001 && senderId >= kTitleButtonId && senderId < kTitleButtonId + kPanelCount)
        TogglePanel(senderId - kTitleButtonId);
    return 1;
}

int ConsoleScene::HandleCommand(TokenStream& tokens) {
    // The process-wide extra words are tried before anything this class recognises.
    if (g_extraCommands && g_extraCommands(*this, tokens)) return 1;
    const string word = tokens.UpperTokenAt(0);
    if (word == "EXIT") {
        // EXIT and RESTART only set nextScene, to "Exit" or to this scene's own name.
        nextScene = "Exit";
        return 1;
    }
    if (word == "RESTART") {
        nextScene = name;
        return 1;
    }
    if (word == "SHOWMOUSE") {
        const string arg = tokens.UpperTokenAt(1);
        if (arg == "ON" || arg == "1") showMouse = 1;
        else if (arg == "OFF" || arg == "0") showMouse = 0;
        else if (arg == "TOGGLE") showMouse = !showMouse;
        else return CommandHost::HandleCommand(tokens);
        return 1;
    }
    if (word == "OUTPUT") return HandleOutputCommand(tokens);
    if (word == "SPEED" && tokens.TokenAt(1) == "=") {
        // Only a number is taken; "Speed = fast" would otherwise read as 0 and freeze the scene.
        const string number = tokens.TokenAt(tokens.TokenAt(2) == "-" ? 3 : 2);
        char* end = nullptr;
        std::strtod(number.c_str(), &end);
        // A SPEED line with an unusable number returns 0 without trying the built-ins.
        if (number.empty() || !end || *end != '\0') return 0;
        const float value = tokens.ReadFloat(2);
        // Only values from 0 to 100 inclusive are taken; 0 stops scene time while real time keeps
        // running.
        if (value >= 0.0f && value <= 100.0f) {
            speedFactor = value;
            return 1;
        }
        return 0;
    }
    return CommandHost::HandleCommand(tokens);
}

int ConsoleScene::HandleOutputCommand(TokenStream& tokens) {
    const string verb = tokens.UpperTokenAt(1);
    const string target = tokens.UpperTokenAt(2);
    int first = 0, last = -1;
    // ALL covers panels 0..17, and INFO covers the two info panels 16 and 17.
    if (target == "ALL") {
        first = 0;
        last = kPanelCount - 1;
    } else if (AllDigits(target)) {
        // Leading zeros are allowed; the value stops growing once it is out of range.
        int n = 0;
        // "007" gives 7. "123" stops at 123 after three digits and is rejected, so a long digit
        // string cannot overflow.
        for (size_t i = 0; i < target.length() && n < kPanelCount; ++i) n = n * 10 + (target[i] - '0');
        if (n >= kPanelCount) return 0;
        first = last = n;
    } else if (target == "INFO") {
        first = kScenePanel;
        last = kInputPanel;
    } else if (target == "SCENEINFO" || target == "SCENE") {
        first = last = kScenePanel;
    } else if (target == "SYSTEMINFO" || target == "SYSTEM" || target == "SYSINFO" || target == "SYS") {
        first = last = kInputPanel;
    } else {
        return 0;
    }
    // SIZE and POS take two integers; a negative number is two tokens ("-" and the digits).
    const int secondOffset = tokens.TokenAt(3) == "-" ? 5 : 4;
    // Both numbers are read whatever the verb, but only SIZE and POS use them.
    const int a = tokens.ReadInt(3);
    const int b = tokens.ReadInt(secondOffset);
    int any = 0;
    for (int n = first; n <= last; ++n) {
        int ok = 0;
        // An unknown verb returns 0 on the first panel. Otherwise the command counts as handled
        // when any panel in the range succeeded, so "Output Max All" returns 1 even when every
        // panel was already open.
        if (verb == "SHOW") ok = PanelShow(n, 1);
        else if (verb == "HIDE") ok = PanelShow(n, 0);
        else if (verb == "TOGGLESHOW") ok = PanelToggleShow(n);
        else if (verb == "MAX") ok = IsPanelMinimized(n) ? TogglePanel(n) : 1;
        else if (verb == "MIN") ok = IsPanelMinimized(n) ? 1 : TogglePanel(n);
        else if (verb == "TOGGLESIZE") ok = TogglePanel(n);
        else if (verb == "SIZE") ok = PanelSetSize(n, a, b);
        else if (verb == "POS" || verb == "POSITION") ok = PanelSetPosition(n, a, b);
        else return 0;
        if (ok) any = 1;
    }
    return any;
}

} // namespace tb
