/*
 * Turns platform key, character and mouse reports into the slot arrays, event flags and character
 * queue that readers inspect and consume during a frame. Each key code is mapped twice, by PcSlot
 * and GameSlot, so one physical key can set a PC slot and a game slot at once, and editing keys
 * also queue an EditCode beside the typed characters. Take methods, EndFrame and ClearInput reset
 * different parts of the state on different schedules, and Save and Load write and read it in one
 * fixed field order for replays.
 */
#include "input/InputState.h"

#include "platform/Keys.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/RecordReader.h"

namespace tb {
namespace {

// Writes only inside 0..KeyIndex::Count - 1, so the -1 that PcSlot and GameSlot return for an
// unmapped key is dropped without effect.
void SetSlot(int* slots, int slot, int value) {
    if (slot >= 0 && slot < KeyIndex::Count) slots[slot] = value;
}

// Maps navigation and editing keys to EditCode values, with 0 for any other key; every EditCode is
// 10000 or more, so it cannot be mistaken for a byte queued by OnChar.
int EditCodeOf(int code) {
    switch (code) {
    case vk::DEL: return EditCode::Delete;
    case vk::BACK: return EditCode::Back;
    case vk::END: return EditCode::End;
    case vk::HOME: return EditCode::Home;
    case vk::LEFT: return EditCode::Left;
    case vk::UP: return EditCode::Up;
    case vk::RIGHT: return EditCode::Right;
    case vk::DOWN: return EditCode::Down;
    case vk::RETURN: return EditCode::Return;
    default: return 0;
    }
}

} // namespace

int InputState::PcSlot(int code) {
    // Letters are offset straight from their code: 'A' (65) gives 109, KeyIndex::LetterA, and 'Z'
    // gives 134. The later ranges are each offset from the first code of their own range.
    if (code >= vk::KEY_A && code <= vk::KEY_Z) return code + 44;
    if (code >= vk::LBUTTON && code <= vk::MBUTTON) return 24 + (code - vk::LBUTTON);
    switch (code) {
    case vk::BACK: return 28;
    case vk::TAB: return 29;
    case vk::CLEAR: return 30;
    case vk::RETURN: return 31;
    default: break;
    }
    if (code >= vk::SHIFT && code <= vk::CAPITAL) return 32 + (code - vk::SHIFT);
    if (code >= vk::ESCAPE && code <= vk::MODECHANGE) return 37 + (code - vk::ESCAPE);
    if (code >= vk::SPACE && code <= vk::DOWN) return 42 + (code - vk::SPACE);
    if (code >= vk::SELECT && code <= vk::HELP) return 51 + (code - vk::SELECT);
    if (code >= vk::LWIN && code <= vk::APPS) return 58 + (code - vk::LWIN);
    if (code >= vk::NUMPAD0 && code <= vk::DIVIDE) return 61 + (code - vk::NUMPAD0);
    if (code >= vk::F1 && code <= vk::F24) return 77 + (code - vk::F1);
    // NUMLOCK takes slot 101 and SCROLL slot 102.
    if (code == vk::NUMLOCK || code == vk::SCROLL) return 101 + (code - vk::NUMLOCK);
    if (code >= vk::LSHIFT && code <= vk::RMENU) return 103 + (code - vk::LSHIFT);
    return -1;
}

int InputState::GameSlot(int code) {
    // Numpad 0 (code 96) through multiply (106) land on 11..21, Digit0 to Star, by subtracting 85.
    if (code >= vk::NUMPAD0 && code <= vk::MULTIPLY) return code - 85;
    switch (code) {
    case vk::OEM_MINUS: return 0;
    case vk::OEM_PLUS: return 1;
    case vk::OEM_4: return 2;
    case vk::OEM_6: return 3;
    case vk::OEM_1: return 4;
    case vk::OEM_7: return 5;
    case vk::UP: return 6;
    case vk::DOWN: return 7;
    case vk::LEFT: return 8;
    case vk::RIGHT: return 9;
    case vk::RETURN: return 10;
    // Main-keyboard keys double as the phone keypad: X is Digit0, 1-3 are Digit1-3, Q/W/E are
    // Digit4-6, A/S/D are Digit7-9, Z is Star and C is Hash.
    case 'X': return 11;
    case '1': return 12;
    case '2': return 13;
    case '3': return 14;
    case 'Q': return 15;
    case 'W': return 16;
    case 'E': return 17;
    case 'A': return 18;
    case 'S': return 19;
    case 'D': return 20;
    case 'Z': return 21;
    case 'C': return 22;
    default: return -1;
    }
}

int InputState::OnKeyDown(int code) {
    // A key can set both kinds of slot; the up arrow, for example, sets PC slot 48 and game slot
    // 6.
    const int pc = PcSlot(code);
    if (pc >= 0) SetSlot(m_keyDown, pc, 1);
    // Editing keys share the queue with OnChar's bytes, so a reader sees edits and text in the
    // order they arrived.
    if (const int edit = EditCodeOf(code)) PushChar(edit);
    SetSlot(m_keyDown, GameSlot(code), 1);
    // Characters arrive separately (OnChar), from the platform's text input, in typing order.
    return 1;
}

int InputState::OnKeyUp(int code) {
    const int pc = PcSlot(code);
    if (pc >= 0) {
        SetSlot(m_keyDown, pc, 0);
        // The release is flagged in every slot the key drives and stays pending until
        // TakeKeyRelease or ClearInput clears it.
        SetSlot(m_keyReleased, pc, 1);
    }
    const int game = GameSlot(code);
    if (game >= 0) {
        SetSlot(m_keyDown, game, 0);
        SetSlot(m_keyReleased, game, 1);
    }
    return 1;
}

int InputState::OnChar(int byte) {
    // Values outside 0..255 are refused, which keeps characters out of the EditCode range.
    if (byte < 0 || byte > 255) return 0;
    PushChar(byte);
    return 1;
}

void InputState::OnMouseMove(Point p) {
    m_move = 1;
    m_movePoint = p;
}

void InputState::OnLButtonDown(Point p) {
    m_leftDown = 1;
    m_leftDownPoint = p;
}

void InputState::OnLButtonUp(Point p) {
    m_leftUp = 1;
    m_leftUpPoint = p;
}

void InputState::OnRButtonDown(Point p) {
    m_rightDown = 1;
    m_rightDownPoint = p;
}

void InputState::OnRButtonUp(Point p) {
    m_rightUp = 1;
    m_rightUpPoint = p;
}

void InputState::PushChar(int code) { m_chars.push_back(code); }

int InputState::TakeKeyRelease(int slot) {
    // KeyReleased already returns 0 for an invalid slot, so the write below stays in range; a
    // second call for the same slot returns 0.
    if (!KeyReleased(slot)) return 0;
    m_keyReleased[slot] = 0;
    return 1;
}

int InputState::TakeLeftDown() {
    const int was = m_leftDown;
    m_leftDown = 0;
    return was;
}

void InputState::TakeClicks() {
    m_leftDown = m_leftUp = 0;
    m_rightDown = m_rightUp = 0;
}

void InputState::TakeMouseEvents() {
    TakeClicks();
    m_move = 0;
}

int InputState::PopChar(int& code) {
    // The oldest entry sits at index 0; it is copied out and then removed.
    if (m_chars.empty()) return 0;
    code = m_chars[0];
    m_chars.erase(0);
    return 1;
}

// Right-button events, key slots and points survive this; only TakeClicks or TakeMouseEvents clear
// the right-button events.
void InputState::EndFrame() {
    m_chars.clear();
    m_leftDown = 0;
    m_leftUp = 0;
    m_move = 0;
}

// Leaves the character queue, the right-button events and every point as they are.
void InputState::ClearInput() {
    for (int i = 0; i < KeyIndex::Count; ++i) {
        m_keyDown[i] = 0;
        m_keyReleased[i] = 0;
    }
    m_leftDown = 0;
    m_leftUp = 0;
    m_move = 0;
}

void InputState::Save(ByteWriter& out) const {
    // Field order here is the stream format: key-down slots, released slots, five events each as
    // flag, x, y, then the character count and codes, all as 32-bit integers; Load must read
    // exactly this order. Points are written even when their flag is 0.
    for (int v : m_keyDown) out.I32(v);
    for (int v : m_keyReleased) out.I32(v);
    const auto event = [&](int flag, Point p) {
        out.I32(flag);
        out.I32(p.x);
        out.I32(p.y);
    };
    event(m_leftDown, m_leftDownPoint);
    event(m_leftUp, m_leftUpPoint);
    event(m_move, m_movePoint);
    event(m_rightDown, m_rightDownPoint);
    event(m_rightUp, m_rightUpPoint);
    out.I32(int32_t(m_chars.size()));
    for (int c : m_chars) out.I32(c);
}

int InputState::Load(FileReader& in) {
    // Far more characters than a frame can queue is damage.
    constexpr int32_t kMaxChars = 4096;
    // Everything is read into a fresh default state s, so a short or damaged stream leaves this
    // object unchanged.
    InputState s;
    RecordReader r{in};
    for (int& v : s.m_keyDown) v = r.I32();
    for (int& v : s.m_keyReleased) v = r.I32();
    const auto event = [&](int& flag, Point& p) {
        flag = r.I32();
        p.x = r.I32();
        p.y = r.I32();
    };
    event(s.m_leftDown, s.m_leftDownPoint);
    event(s.m_leftUp, s.m_leftUpPoint);
    event(s.m_move, s.m_movePoint);
    event(s.m_rightDown, s.m_rightDownPoint);
    event(s.m_rightUp, s.m_rightUpPoint);
    // The count goes through r.Count with kMaxChars as the bound, and the loop also stops as soon
    // as a read fails.
    const int32_t count = r.Count(kMaxChars, 4);
    for (int32_t i = 0; i < count && r.ok; ++i) s.m_chars.push_back(r.I32());
    // Only a stream read to the end without error is copied over this object.
    if (!r.ok) return 0;
    *this = s;
    return 1;
}

} // namespace tb
