// The per-frame input state: key slots, the latest mouse event of each kind, typed characters.
#pragma once

#include <cstdint>

#include "util/GrowArray.h"
#include "util/Vec2.h"

namespace tb {

class ByteWriter;
class FileReader;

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

// The input the scenes and widgets see in one frame. Only the window-message hooks below write it
// (the application calls them, one per platform event); readers that act on an event take it
// with a Take method, so the readers after them in the same frame do not act on it again.
//
// How long each part lives:
// - KeyDown(slot): from the key's down event until its up event (or ClearInput).
// - KeyReleased(slot): from the key's up event until a reader takes it (TakeKeyRelease) or
//   ClearInput; it outlives the frame, so a release is never missed by a scene that looks later.
// - LeftDown, LeftUp, Moved: the frame the event arrived in; EndFrame (after every update) clears
//   them, a Take clears them earlier.
// - RightDown, RightUp: until taken (the console scenes take every mouse event after their
//   update); EndFrame leaves them.
// - The points: where the latest event of that kind happened, kept until the next one.
//   SetPointer moves the pointer point without a move event.
// - The characters (typed bytes and editing codes): queued in typing order until popped or the
//   frame ends.
class InputState {
public:
    // ---- hooks: what the platform reports ----
    // Key codes are Windows virtual-key codes.
    int OnKeyDown(int vk);
    int OnKeyUp(int vk);
    // A typed character (a Windows-1252 byte) from the keys that produce one; 0 outside a byte.
    int OnChar(int byte);
    void OnMouseMove(Point p);
    void OnLButtonDown(Point p);
    void OnLButtonUp(Point p);
    void OnRButtonDown(Point p);
    void OnRButtonUp(Point p);
    // Queues a character or an editing code.
    void PushChar(int code);

    // ---- reading ----
    // 0 for a slot outside 0..KeyIndex::Count - 1.
    int KeyDown(int slot) const { return ValidSlot(slot) ? m_keyDown[slot] : 0; }
    int KeyReleased(int slot) const { return ValidSlot(slot) ? m_keyReleased[slot] : 0; }
    int LeftDown() const { return m_leftDown; }
    Point LeftDownPoint() const { return m_leftDownPoint; }
    int LeftUp() const { return m_leftUp; }
    Point LeftUpPoint() const { return m_leftUpPoint; }
    int Moved() const { return m_move; }
    Point MovePoint() const { return m_movePoint; }
    int RightDown() const { return m_rightDown; }
    Point RightDownPoint() const { return m_rightDownPoint; }
    int RightUp() const { return m_rightUp; }
    Point RightUpPoint() const { return m_rightUpPoint; }
    const GrowArray<int>& Chars() const { return m_chars; }

    // ---- taking ----
    // 1 when the key's release was pending; it is then cleared.
    int TakeKeyRelease(int slot);
    // 1 when the left button went down this frame; the press is then cleared.
    int TakeLeftDown();
    // Clears the button events (left and right, down and up).
    void TakeClicks();
    // Clears the button events and the move.
    void TakeMouseEvents();
    // 1 and the oldest code, or 0 when the queue is empty.
    int PopChar(int& code);
    // The pointer point without a move event: a scene hands on where it last saw the pointer.
    void SetPointer(Point p) { m_movePoint = p; }

    // Frees the characters and clears the left-button and move events (after every update).
    void EndFrame();
    // Every key slot and the left-button and move events back to 0.
    void ClearInput();

    // The whole state as a replay's start state keeps it: key slots, events with their points,
    // queued characters. Load is 0 on a short or damaged stream, the state then unchanged.
    void Save(ByteWriter& out) const;
    int Load(FileReader& in);

    // The PC slot of a virtual-key code, or -1 (letters included: code + 44).
    static int PcSlot(int vk);
    // The game slot a key drives, or -1.
    static int GameSlot(int vk);

private:
    static bool ValidSlot(int slot) { return slot >= 0 && slot < KeyIndex::Count; }

    int m_keyDown[KeyIndex::Count] = {};
    int m_keyReleased[KeyIndex::Count] = {};
    int m_leftDown = 0;
    Point m_leftDownPoint;
    int m_leftUp = 0;
    Point m_leftUpPoint;
    int m_move = 0;
    Point m_movePoint;
    int m_rightDown = 0;
    Point m_rightDownPoint;
    int m_rightUp = 0;
    Point m_rightUpPoint;
    GrowArray<int> m_chars;
};

} // namespace tb
