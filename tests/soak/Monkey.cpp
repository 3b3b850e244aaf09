/*
 * Drives a soak run by planning random player actions and feeding them as platform events, frame
 * by frame. PlanAction rolls 0–999 to choose one action, with the split between actions shifted
 * for the play scene. Each Plan* method places events at frame offsets through Later into m_plan,
 * a queue of per-frame event lists. Step pushes the front frame's events into the headless
 * platform and pops that frame, and it plans again only once the queue is empty, so each action
 * finishes before the next one starts. Counters in m_counts tally every kind of action.
 */
#include "soak/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/Scene.h"
#include "platform/Keys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "script/Console.h"
#include "uik/EditBox.h"
#include "uik/WindowContainerCS.h"

namespace tb::soak {
namespace {

// Leaves of the scene's window tree that are shown and enabled: what a player can click.
void CollectClickable(const WindowContainerCS& container, std::vector<const Window*>& out) {
    // Hidden or disabled windows are skipped along with their whole subtree. A container with
    // children is searched instead of being added, while an empty container counts as a leaf.
    for (size_t i = 0; i < container.ChildCount(); ++i) {
        const Window* child = container.ChildAt(i);
        if (!child || !child->IsVisible() || !child->IsEnabled()) continue;
        if (const auto* inner = dynamic_cast<const WindowContainerCS*>(child); inner && inner->ChildCount() > 0)
            CollectClickable(*inner, out);
        else out.push_back(child);
    }
}

// Values for the console's STATE command, picked by index 0–5.
const char* const kStates[] = {"NOTHING", "EDIT_PATH", "EDIT_PATH_LAYER", "EDIT_POS", "EDIT_PROPERTIES_PATH",
                               "PLAYGAME"};

} // namespace

// Only type and position are set; the other event fields keep their defaults.
PlatformEvent Monkey::Mouse(PlatformEvent::Type type, int x, int y) const {
    PlatformEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

PlatformEvent Monkey::Key(int vk, bool down) const {
    PlatformEvent e;
    e.type = down ? PlatformEvent::KeyDown : PlatformEvent::KeyUp;
    e.key = vk;
    return e;
}

// frame is an offset from the next Step call. The queue grows with empty frames as needed, and
// events sharing a frame keep the order in which they were planned.
void Monkey::Later(int frame, const PlatformEvent& e) {
    while (int(m_plan.size()) <= frame) m_plan.emplace_back();
    m_plan[size_t(frame)].push_back(e);
}

// A frame with no events is still popped, so planned delays take real frames.
void Monkey::Step(HeadlessPlatform& platform, Scene* scene, long screenshotsLeft) {
    if (m_plan.empty()) PlanAction(scene, screenshotsLeft);
    if (m_plan.empty()) return;
    for (const PlatformEvent& e : m_plan.front()) platform.Push(e);
    m_plan.pop_front();
}

// Outside play: 0–249 move, 250–419 click anywhere, 420–679 widget click, 680–729 drag, 730–769
// right click, 770–879 key, 880–939 typing, 940–989 console line, 990–999 focus loss. In play,
// clicks run up to 599 and widget clicks from 600 to 699.
void Monkey::PlanAction(Scene* scene, long screenshotsLeft) {
    const bool play = scene && scene->name == "SCENE_PLAY_ZAVERO";
    const int roll = Uniform(0, 999);
    // Most of the time the player points and clicks; in play mostly shots at the chains.
    if (roll < 250) {
        m_mouseX = Uniform(0, 639);
        m_mouseY = Uniform(0, 479);
        // The move is delayed by 0–6 frames, so the queue may hold empty frames before it.
        Later(Uniform(0, 6), Mouse(PlatformEvent::MouseMove, m_mouseX, m_mouseY));
    } else if (roll < (play ? 600 : 420)) {
        // Coordinates may fall up to 4 px outside the 640x480 screen.
        PlanClick(Uniform(-4, 643), Uniform(-4, 483), false);
    } else if (roll < (play ? 700 : 680)) {
        // If no clickable widget is found or hit, falls back to a click at a random spot on the
        // screen.
        if (!PlanWidgetClick(scene)) PlanClick(Uniform(0, 639), Uniform(0, 479), false);
    } else if (roll < 730) {
        PlanDrag();
    } else if (roll < 770) {
        PlanClick(Uniform(0, 639), Uniform(0, 479), true);
    } else if (roll < 880) {
        PlanKey(screenshotsLeft);
    } else if (roll < 940) {
        PlanTyping();
    } else if (roll < 990) {
        const auto* console = dynamic_cast<const Console*>(scene);
        // Only scenes that are a Console with an input line get a console line; otherwise nothing
        // is planned and that Step pushes no events.
        if (console && console->InputLine())
            PlanConsoleLine(ConsoleLine(play), console->InputLine()->IsVisible() != 0, Chance(0.7));
    } else {
        // Another window takes the focus for a moment, or the game is minimised and restored.
        PlatformEvent lost;
        lost.type = Chance(0.5) ? PlatformEvent::Focus : PlatformEvent::Active;
        lost.value = 0;
        PlatformEvent back = lost;
        back.value = 1;
        // Both in one frame: the headless loop never waits for an event that will not come.
        Later(0, lost);
        // Half the time an Alt release arrives while focus is away.
        if (Chance(0.5)) Later(0, Key(vk::MENU, false));
        Later(0, back);
        ++m_counts.focusChanges;
    }
}

// The move comes at frame 0, the press at frame 0 or 1, and the release at frame 1–4. When press
// and release share frame 1, the press was queued first, so it still comes first.
void Monkey::PlanClick(int x, int y, bool right) {
    const int hold = Uniform(0, 3);
    Later(0, Mouse(PlatformEvent::MouseMove, x, y));
    Later(Uniform(0, 1), Mouse(right ? PlatformEvent::RButtonDown : PlatformEvent::LButtonDown, x, y));
    Later(1 + hold, Mouse(right ? PlatformEvent::RButtonUp : PlatformEvent::LButtonUp, x, y));
    m_mouseX = x;
    m_mouseY = y;
    ++(right ? m_counts.rightClicks : m_counts.clicks);
}

// Picks one clickable window and tries up to eight random local points, keeping the first that
// passes its own hit test. A zero-sized window only tries 0,0.
bool Monkey::PlanWidgetClick(Scene* scene) {
    const auto* root = dynamic_cast<const WindowContainerCS*>(scene);
    if (!root) return false;
    std::vector<const Window*> targets;
    CollectClickable(*root, targets);
    if (targets.empty()) return false;
    const Window* w = targets[size_t(Uniform(0, int(targets.size()) - 1))];
    const Vec2 size = w->GetSize();
    for (int attempt = 0; attempt < 8; ++attempt) {
        // std::max keeps the range valid when a size is below 1 px.
        const Vec2 local(float(Uniform(0, std::max(0, int(size.x) - 1))), float(Uniform(0, std::max(0, int(size.y) - 1))));
        if (!w->HitTestLocal(local)) continue;
        const Vec2 p = w->LocalToScreen(local);
        PlanClick(int(p.x), int(p.y), false);
        ++m_counts.widgetClicks;
        return true;
    }
    return false;
}

// The press comes one frame after the first move, then 2–12 moves follow one per frame, each up to
// 60 px and clamped to 10 px past the screen edge. The release comes at the last position.
void Monkey::PlanDrag() {
    int x = Uniform(0, 639), y = Uniform(0, 479);
    Later(0, Mouse(PlatformEvent::MouseMove, x, y));
    Later(1, Mouse(PlatformEvent::LButtonDown, x, y));
    const int steps = Uniform(2, 12);
    for (int i = 0; i < steps; ++i) {
        x = std::clamp(x + Uniform(-60, 60), -10, 650);
        y = std::clamp(y + Uniform(-60, 60), -10, 490);
        Later(2 + i, Mouse(PlatformEvent::MouseMove, x, y));
    }
    Later(2 + steps, Mouse(PlatformEvent::LButtonUp, x, y));
    ++m_counts.drags;
}

// 5% is Alt+Enter and 2% is F12 while screenshots remain; when none remain, rolls 5–6 fall through
// to a random key. One key in ten is held, sending 2–20 key-downs one frame apart before its
// release.
void Monkey::PlanKey(long screenshotsLeft) {
    static const int kKeys[] = {vk::ESCAPE, vk::SPACE,  vk::RETURN, vk::F2,   vk::F3,    vk::LEFT, vk::RIGHT,
                                vk::UP,     vk::DOWN,   vk::BACK,   vk::DEL,  vk::TAB,   vk::HOME, vk::END,
                                vk::PRIOR,  vk::NEXT,   vk::F1,     vk::KEY_A, vk::INSERT, vk::SHIFT};
    const int roll = Uniform(0, 99);
    if (roll < 5) {
        // Alt+Enter (on a real screen the platform takes it; here it reaches the game as keys).
        Later(0, Key(vk::MENU, true));
        Later(1, Key(vk::RETURN, true));
        Later(2, Key(vk::RETURN, false));
        Later(2, Key(vk::MENU, false));
    } else if (roll < 7 && screenshotsLeft > 0) {
        Later(0, Key(vk::F12, true));
        Later(1, Key(vk::F12, false));
        ++m_counts.screenshots;
    } else {
        const int key = kKeys[size_t(Uniform(0, int(std::size(kKeys)) - 1))];
        const int repeats = Chance(0.1) ? Uniform(2, 20) : 1; // held down: auto-repeat key-downs
        for (int i = 0; i < repeats; ++i) Later(i, Key(key, true));
        Later(repeats, Key(key, false));
    }
    ++m_counts.keys;
}

// Each character is printable ASCII with 70% odds, a byte 0x80–0xFF with 20%, a path character
// with 5%, and a control character 1–31 with 5%.
std::string Monkey::RandomText(int maxLength) {
    const int length = Uniform(1, maxLength);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int roll = Uniform(0, 99);
        if (roll < 70) text += char(Uniform(0x20, 0x7E));
        else if (roll < 90) text += char(Uniform(0x80, 0xFF));
        else if (roll < 95) text += "\\/:."[Uniform(0, 3)];
        else text += char(Uniform(1, 31)); // Ctrl + a letter types its control character
    }
    return text;
}

void Monkey::PlanTyping() {
    // One time in ten the text is a run of 60–90 'W's instead.
    const std::string text = Chance(0.1) ? std::string(size_t(Uniform(60, 90)), 'W') : RandomText(14);
    int frame = 0;
    // Each character waits 0 or 1 frames after the previous one, so several can land in the same
    // frame.
    for (char c : text) Later(frame += Uniform(0, 1), PlatformEvent{PlatformEvent::Char, int(uint8_t(c)), 0, 0, 0});
    if (Chance(0.5)) {
        Later(frame + 1, Key(vk::RETURN, true));
        Later(frame + 2, Key(vk::RETURN, false));
    }
    m_counts.charsTyped += long(text.size());
}

// Outside the play scene only picks 0–13 occur. In play, picks 14–41 add stage and editor
// commands, and pick 39 falls to the default. Numbers deliberately range past the valid bounds.
std::string Monkey::ConsoleLine(bool playScene) {
    char line[160];
    const auto num = [&](int low, int high) { return Uniform(low, high); };
    const int pick = Uniform(0, playScene ? 41 : 13);
    switch (pick) {
    case 0: return "Output Show All";
    case 1: return "Output Hide All";
    case 2: std::snprintf(line, sizeof line, "OUTPUT MAX %d", num(0, 17)); return line;
    case 3: std::snprintf(line, sizeof line, "OUTPUT TOGGLESIZE %d", num(0, 17)); return line;
    case 4: std::snprintf(line, sizeof line, "OUTPUT SIZE %d %d %d", num(0, 17), num(0, 1100), num(0, 1100)); return line;
    case 5: std::snprintf(line, sizeof line, "OUTPUT POS INFO %d %d", num(-700, 1100), num(-700, 1100)); return line;
    case 6: return "SHOWMOUSE TOGGLE";
    // Produces values from -1.0 to 101.9, so some of them are refused.
    case 7: std::snprintf(line, sizeof line, "Speed = %d.%d", num(-1, 101), num(0, 9)); return line;
    case 8: return "Speed = 1";
    case 9: return "RESTART";
    case 10: return "HELLO";
    case 11: return "call = \"AutoExec.cs\"";
    case 12: return RandomText(40);
    // EXIT, which ends the program, is chosen for only 10% of this case.
    case 13: return Chance(0.1) ? "EXIT" : "OUTPUT TOGGLESHOW SCENE";
    // The stage commands of the play scene, and the editor through them; "D" clears the stage.
    case 14:
    case 40:
    case 41: return "D";
    case 15: std::snprintf(line, sizeof line, "BG = %d", num(-1, 31)); return line;
    case 16: std::snprintf(line, sizeof line, "NUMCOLOR = %d", num(0, 9)); return line;
    case 17: std::snprintf(line, sizeof line, "PERCENT_GEN = %d", num(-5, 105)); return line;
    case 18: std::snprintf(line, sizeof line, "SCORE_OF_BALL = %d", num(-1, 50)); return line;
    case 19: std::snprintf(line, sizeof line, "PATH_SPEED_MAX = %d.5", num(0, 300)); return line;
    case 20: std::snprintf(line, sizeof line, "PATH_ACCELERATE = %d.25", num(0, 300)); return line;
    case 21: std::snprintf(line, sizeof line, "START_RATE = 0.%d", num(0, 99)); return line;
    case 22: std::snprintf(line, sizeof line, "SHOOTPOS %d %d", num(0, 639), num(0, 479)); return line;
    case 23: return Chance(0.5) ? "SHOOTPOS_NEXT" : "SHOOTPOS_BACK";
    case 24: return Chance(0.5) ? "ROTATETOGGLE" : "ROTATEFALSE";
    case 25:
    case 26: std::snprintf(line, sizeof line, "STATE = %s", kStates[size_t(num(0, 5))]); return line;
    case 27: std::snprintf(line, sizeof line, "BALLPATHLIST SAVECS \"soak_%d.cs\"", num(1, 5)); return line;
    case 28: return Chance(0.3) ? "BALLPATHLIST CLEAR" : "BALLPATHLIST ADD";
    case 29: return Chance(0.5) ? "BALLPATHLIST DELETE LAST" : "BALLPATHLIST DELETE FIRST";
    case 30: std::snprintf(line, sizeof line, "BALLPATHLIST SELECT %d", num(0, 4)); return line;
    case 31:
    case 32: std::snprintf(line, sizeof line, "BALLPATH ADD X = %d Y = %d", num(0, 639), num(0, 479)); return line;
    case 33: return Chance(0.5) ? "BALLPATH REMOVE" : "BALLPATH REMOVELAYER";
    case 34:
        std::snprintf(line, sizeof line, "BALLPATH ADDLAYER DISTANCE = %d LAYER = %d", num(0, 3000), num(0, 3));
        return line;
    case 35:
        std::snprintf(line, sizeof line, "BALLPATH ADDENABLE DISTANCE=%d ENABLE=%d", num(0, 3000), num(0, 1));
        return line;
    case 36: std::snprintf(line, sizeof line, "BALLPOS ADD X = %d Y = %d", num(0, 639), num(0, 479)); return line;
    case 37: std::snprintf(line, sizeof line, "call = \"STAGE%d.CS\"", num(1, 30)); return line;
    case 38: std::snprintf(line, sizeof line, "call = \"soak_%d.cs\"", num(1, 5)); return line;
    default: std::snprintf(line, sizeof line, "Output Show %d", num(0, 5)); return line;
    }
}

// The toggle chord spans three frames. When the line is closed it opens at frames 0–2, clearing
// happens at frame 3, all characters arrive at frame 4, and Return goes down at 5 and up at 6.
void Monkey::PlanConsoleLine(const std::string& line, bool open, bool close) {
    const auto toggle = [&](int frame) {
        Later(frame, Key(vk::SHIFT, true));
        Later(frame, Key(vk::CONTROL, true));
        Later(frame + 1, Key(vk::SPACE, true));
        Later(frame + 2, Key(vk::SPACE, false));
        Later(frame + 2, Key(vk::CONTROL, false));
        Later(frame + 2, Key(vk::SHIFT, false));
    };
    if (m_verbose) std::fprintf(stderr, "console: %s\n", line.c_str());
    if (!open) toggle(0);
    // The input line keeps what an unrecognised line left (and starts with a welcome text): clear
    // it first, from its end, with Backspace held down.
    Later(3, Key(vk::END, true));
    Later(3, Key(vk::END, false));
    // Sixty auto-repeat Backspace key-downs, all in frame 3, after End has moved the caret to the
    // end.
    for (int i = 0; i < 60; ++i) Later(3, Key(vk::BACK, true));
    Later(3, Key(vk::BACK, false));
    int frame = 4;
    for (char c : line) Later(frame, PlatformEvent{PlatformEvent::Char, int(uint8_t(c)), 0, 0, 0});
    Later(++frame, Key(vk::RETURN, true));
    Later(++frame, Key(vk::RETURN, false));
    // Closing starts at frame 7, after the Return release.
    if (close) toggle(frame + 1);
    ++m_counts.consoleLines;
}

} // namespace tb::soak
