// The per-frame input state: key slots, the latest mouse event of each kind, typed characters.
#pragma once

#include <cstdint>

#include "util/GrowArray.h"
#include "util/Vec2.h"

namespace tb {

// Key slots: 0-22 the game keys (arrows, centre, a phone-like keypad), 24-134 the PC keys by
// virtual-key code (letters at code + 44).
namespace KeyIndex {
enum : int {
    Minus = 0, Plus = 1, BracketOpen = 2, BracketClose = 3, Semicolon = 4, Quote = 5,
    Up = 6, Down = 7, Left = 8, Right = 9, Centre = 10,
    Digit0 = 11, Digit1 = 12, Digit2 = 13, Digit3 = 14, Digit4 = 15, Digit5 = 16, Digit6 = 17,
    Digit7 = 18, Digit8 = 19, Digit9 = 20, Star = 21, Hash = 22,
    LButton = 24, Back = 28, Tab = 29, Return = 31, Shift = 32, Control = 33, Menu = 34,
    Escape = 37, Space = 42, Prior = 43, Next = 44, End = 45, Home = 46,
    PcLeft = 47, PcUp = 48, PcRight = 49, PcDown = 50, Insert = 55, Delete = 56,
    Numpad0 = 61, F1 = 77, F2 = 78, F3 = 79, F12 = 88, LetterA = 109, LetterZ = 134,
    Count = 135,
};
} // namespace KeyIndex

// Editing codes queued among the characters (outside the character range).
namespace EditCode {
enum : int {
    Delete = 10000, Back = 10001, End = 10002, Home = 10003,
    Left = 10004, Up = 10005, Right = 10006, Down = 10007, Return = 10013,
};
} // namespace EditCode

struct InputState {
    int keyDown[KeyIndex::Count] = {};
    int keyReleased[KeyIndex::Count] = {};
    int leftDown = 0;
    Point leftDownPoint;
    int leftUp = 0;
    Point leftUpPoint;
    int move = 0;
    Point movePoint;
    int rightDown = 0;
    Point rightDownPoint;
    int rightUp = 0;
    Point rightUpPoint;
    GrowArray<int> chars;

    // Window-message hooks. Key codes are Windows virtual-key codes.
    int OnKeyDown(int vk);
    int OnKeyUp(int vk);
    // A typed character (a Windows-1252 byte) from the keys that produce one.
    int OnChar(int byte);

    void PushChar(int code);
    // 1 and the oldest code, or 0 when the queue is empty.
    int PopChar(int& code);
    // Frees the characters and clears the left-button and move events (after every update).
    void EndFrame();
    // Every key slot and the left-button and move events back to 0.
    void ClearInput();

    // The PC slot of a virtual-key code, or -1 (letters included: code + 44).
    static int PcSlot(int vk);
    // The game slot a key drives, or -1.
    static int GameSlot(int vk);
};

} // namespace tb
