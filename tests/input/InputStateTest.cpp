#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "input/InputState.h"
#include "platform/Keys.h"

namespace tb {
namespace {

// What the platform sends for one key press: the key-down, then the characters it typed (a key
// with an editing code, or one that types nothing, sends none).
struct Press {
    int vk;
    std::vector<int> typed;
};

struct KeyCase {
    const char* name;
    std::vector<Press> presses; // all held together, in this order
    std::set<int> slotsDown;    // exactly these slots are held
    std::vector<int> chars;     // the queue, oldest first
};

std::set<int> Held(const InputState& in) {
    std::set<int> held;
    for (int i = 0; i < KeyIndex::Count; ++i)
        if (in.KeyDown(i)) held.insert(i);
    return held;
}

std::set<int> Released(const InputState& in) {
    std::set<int> released;
    for (int i = 0; i < KeyIndex::Count; ++i)
        if (in.KeyReleased(i)) released.insert(i);
    return released;
}

std::vector<int> Drain(InputState& in) {
    std::vector<int> codes;
    int code = 0;
    while (in.PopChar(code)) codes.push_back(code);
    return codes;
}

TEST(InputStateTest, KeyPressesSetTheirSlotsAndQueueTheirCharacters) {
    const KeyCase cases[] = {
        // Held Return: auto-repeat key-downs queue one editing code each, no character.
        {"Return held", {{vk::RETURN, {}}, {vk::RETURN, {}}, {vk::RETURN, {}}}, {10, 31}, {10013, 10013, 10013}},
        {"numeric keypad 5", {{vk::NUMPAD0 + 5, {'5'}}}, {66, 16}, {'5'}},
        {"Shift+a", {{vk::SHIFT, {}}, {'A', {'A'}}}, {32, 109, 18}, {65}},
        {"q", {{'Q', {'q'}}}, {125, 15}, {'q'}}, // Q is letter 17: 81 + 44
        {"space", {{vk::SPACE, {' '}}}, {42}, {32}},
        {"main keyboard 1", {{'1', {'1'}}}, {12}, {'1'}},
        {"left arrow", {{vk::LEFT, {}}}, {8, 47}, {10004}},
        {"keypad star", {{vk::MULTIPLY, {}}}, {71, 21}, {}},
        {"backspace and delete", {{vk::BACK, {}}, {vk::DEL, {}}}, {28, 56}, {10001, 10000}},
        {"minus", {{vk::OEM_MINUS, {'-'}}}, {0}, {'-'}},
        {"F1", {{vk::F1, {}}}, {77}, {}},
        {"Ctrl+c", {{vk::CONTROL, {}}, {'C', {3}}}, {33, 111, 22}, {3}},
        // Typing order is kept across editing codes and characters.
        {"a, Return, b", {{'A', {'a'}}, {vk::RETURN, {}}, {'B', {'b'}}}, {109, 18, 10, 31, 110}, {'a', 10013, 'b'}},
    };
    for (const KeyCase& c : cases) {
        InputState in;
        for (const Press& p : c.presses) {
            EXPECT_EQ(in.OnKeyDown(p.vk), 1);
            for (int ch : p.typed) in.OnChar(ch);
        }
        EXPECT_EQ(Held(in), c.slotsDown) << c.name;
        EXPECT_TRUE(Released(in).empty()) << c.name;
        EXPECT_EQ(Drain(in), c.chars) << c.name;

        for (const Press& p : c.presses) EXPECT_EQ(in.OnKeyUp(p.vk), 1);
        EXPECT_TRUE(Held(in).empty()) << c.name;
        EXPECT_EQ(Released(in), c.slotsDown) << c.name;
        EXPECT_TRUE(in.Chars().empty()) << c.name << ": key-ups type nothing";
    }
}

TEST(InputStateTest, EveryPcSlotHasExactlyOneKeyAndGameSlotsTheirKeypadKeys) {
    std::vector<std::vector<int>> driving(KeyIndex::Count);
    for (int code = 0; code < 256; ++code) {
        InputState in;
        in.OnKeyDown(code);
        for (int slot : Held(in)) driving[size_t(slot)].push_back(code);
    }
    for (int slot = 24; slot < KeyIndex::Count; ++slot)
        EXPECT_EQ(driving[size_t(slot)].size(), 1u) << "slot " << slot;
    EXPECT_TRUE(driving[23].empty());
    // The keypad layout: 1 2 3 / Q W E / A S D / Z X C, the numeric keypad's digits and '*'.
    const std::vector<std::vector<int>> game = {
        {vk::OEM_MINUS}, {vk::OEM_PLUS}, {vk::OEM_4}, {vk::OEM_6}, {vk::OEM_1}, {vk::OEM_7},
        {vk::UP}, {vk::DOWN}, {vk::LEFT}, {vk::RIGHT}, {vk::RETURN},
        {'X', 0x60}, {'1', 0x61}, {'2', 0x62}, {'3', 0x63}, {'Q', 0x64}, {'W', 0x65}, {'E', 0x66},
        {'A', 0x67}, {'S', 0x68}, {'D', 0x69}, {'Z', 0x6A}, {'C'},
    };
    for (int slot = 0; slot < 23; ++slot) {
        std::vector<int> expected = game[size_t(slot)];
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(driving[size_t(slot)], expected) << "slot " << slot;
    }
}

TEST(InputStateTest, OutOfRangeKeyCodesWriteNothing) {
    InputState in;
    for (int code : {-100000, -1, 256, 0x1FF, 1 << 20, 0x7FFFFFFF}) {
        in.OnKeyDown(code);
        in.OnKeyUp(code);
    }
    EXPECT_TRUE(Held(in).empty());
    EXPECT_TRUE(Released(in).empty());
    EXPECT_EQ(in.LeftDown(), 0);
    EXPECT_TRUE(in.Chars().empty());
    // Characters outside one byte are refused too.
    EXPECT_EQ(in.OnChar(256), 0);
    EXPECT_EQ(in.OnChar(-1), 0);
    EXPECT_TRUE(in.Chars().empty());
}

TEST(InputStateTest, CharactersLiveForOneFrame) {
    InputState in;
    // The queue grows 0, 1, 3, 7.
    const size_t capacities[] = {1, 3, 3, 7, 7, 7, 7};
    for (int i = 0; i < 7; ++i) {
        in.PushChar('a' + i);
        EXPECT_EQ(in.Chars().capacity(), capacities[i]) << i;
    }
    int code = 0;
    ASSERT_EQ(in.PopChar(code), 1);
    EXPECT_EQ(code, 'a');
    in.OnLButtonDown({1, 2});
    in.OnLButtonUp({3, 4});
    in.OnMouseMove({5, 6});
    in.OnRButtonDown({7, 8});
    in.OnRButtonUp({9, 10});
    in.OnKeyDown(vk::RETURN);
    in.EndFrame();
    EXPECT_EQ(in.PopChar(code), 0);
    EXPECT_EQ(in.Chars().capacity(), 0u);
    EXPECT_EQ(in.LeftDown() + in.LeftUp() + in.Moved(), 0);
    // Right-button events and held keys are not per-frame.
    EXPECT_EQ(in.RightDown(), 1);
    EXPECT_EQ(in.RightUp(), 1);
    EXPECT_EQ(in.KeyDown(10), 1);
    // The points outlive their events.
    EXPECT_EQ(in.LeftDownPoint(), (Point{1, 2}));
    EXPECT_EQ(in.MovePoint(), (Point{5, 6}));

    in.OnKeyUp(vk::RETURN);
    in.EndFrame();
    EXPECT_EQ(Released(in), (std::set<int>{10, 31})) << "a release waits until it is taken";
    in.ClearInput();
    EXPECT_TRUE(Held(in).empty());
    EXPECT_TRUE(Released(in).empty());
    EXPECT_EQ(in.RightDown(), 1);
}

// A taken event is gone for the readers after the taker; the other events stay.
TEST(InputStateTest, TakingConsumesOnlyWhatIsTaken) {
    InputState in;
    in.OnKeyDown(vk::SPACE);
    in.OnKeyUp(vk::SPACE);
    in.OnKeyUp(vk::F2);
    EXPECT_EQ(in.TakeKeyRelease(KeyIndex::Space), 1);
    EXPECT_EQ(in.TakeKeyRelease(KeyIndex::Space), 0);
    EXPECT_EQ(in.KeyReleased(KeyIndex::F2), 1);
    EXPECT_EQ(in.TakeKeyRelease(-1) + in.TakeKeyRelease(KeyIndex::Count), 0);

    in.OnLButtonDown({1, 1});
    in.OnLButtonUp({2, 2});
    EXPECT_EQ(in.TakeLeftDown(), 1);
    EXPECT_EQ(in.TakeLeftDown(), 0);
    EXPECT_EQ(in.LeftUp(), 1);

    in.OnRButtonDown({3, 3});
    in.OnRButtonUp({4, 4});
    in.OnMouseMove({5, 5});
    in.TakeClicks();
    EXPECT_EQ(in.LeftUp() + in.RightDown() + in.RightUp(), 0);
    EXPECT_EQ(in.Moved(), 1);
    in.TakeMouseEvents();
    EXPECT_EQ(in.Moved(), 0);
    EXPECT_EQ(in.RightDownPoint(), (Point{3, 3}));

    // A scene hands on where it saw the pointer: the point moves, no move event is made.
    in.SetPointer({7, 8});
    EXPECT_EQ(in.MovePoint(), (Point{7, 8}));
    EXPECT_EQ(in.Moved(), 0);
}

} // namespace
} // namespace tb
