// The saved game's byte layout, pinned: every value set to one of its own, written, and compared
// with the layout as the file format lists it; and read back from those bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "game/SaveGame.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"

namespace tb {
namespace {

// Little-endian words, built without the game's writer.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& I(int32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& F(float v) {
        uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        return I(int32_t(u));
    }
};

// A scalar part in which no two values are alike (floats exact in binary).
void Fill(SavedScalars& s) {
    Gameplay& g = s.game;
    g.mode = 2;
    s.background = 3;
    g.shooterPosition = Vec2(305.5f, 337.25f);
    g.shooterIndex = 4;
    g.playClock = 61.5f;
    g.stop = {1, 1.25f};
    g.reverse = {1, 2.5f};
    g.savedSpeed = 44.75f;
    g.savedAcceleration = -8.5f;
    g.lockOn = {1, 7.75f};
    g.jumping = 1;
    g.jumpTimer = 0.125f;
    g.destroyedCount = 57;
    g.combo = 5;
    g.inFlight = 1;
    g.gameOver = 0;
    g.stageClear = 0;
    g.timeLeft = 99.5f;
    g.readyPhase = 0;
    g.score = 123456;
    g.lives = 6;
    s.stage = 17;
    g.swapping = 1;
    g.swapTimer = 0.0625f;
    s.story = {1, 3.75f};
    g.hurry = {1, 0.375f};
    g.bombDelay = {1, 0.1875f};
    g.rainDelay = {1, 0.3125f};
}

// The scalar part as the format lists it: 36 values, 144 bytes.
std::vector<uint8_t> ExpectedScalars() {
    Bytes b;
    b.I(2).I(3);                       // mode, background
    b.F(305.5f).F(337.25f).I(4);       // shooter position, index in the position list
    b.F(61.5f);                        // play clock
    b.I(1).F(1.25f).I(1).F(2.5f);      // Stop and Reverse: flag, timer
    b.F(44.75f).F(-8.5f);              // speed and acceleration kept while stopped
    b.I(1).F(7.75f).I(1).F(0.125f);    // Lock On, jump: flag, timer
    b.I(57).I(5);                      // balls destroyed, combo
    b.I(1).I(0).I(0);                  // shot in flight, game over, stage clear
    b.F(99.5f).I(0);                   // Time Attack clock, ready phase
    b.I(123456).I(6).I(17);            // score, lives, stage
    b.I(1).F(0.0625f);                 // swap: flag, timer
    b.I(1).F(3.75f);                   // story picture: flag, timer
    b.I(1).F(0.375f);                  // Hurry Up: flag, timer
    b.I(1).F(0.1875f).I(1).F(0.3125f); // bomb and rain delays: flag, timer
    return b.data;
}

TEST(SaveGameTest, ScalarPartLayout) {
    SavedScalars s;
    Fill(s);
    ByteWriter out;
    savegame::WriteScalars(out, s);
    const std::vector<uint8_t> expected = ExpectedScalars();
    ASSERT_EQ(expected.size(), 144u);
    EXPECT_EQ(out.Data(), expected);

    // Read back from the listed bytes, the same values; a flag stored as any non-zero reads as 1.
    std::vector<uint8_t> bytes = expected;
    bytes[4 * 18] = 7; // the shot-in-flight flag, value 18
    FileReader in;
    ASSERT_TRUE(in.OpenMemory(bytes.data(), bytes.size()));
    SavedScalars back;
    ASSERT_EQ(savegame::ReadScalars(in, back), 1);
    EXPECT_EQ(in.Remaining(), 0u);
    ByteWriter again;
    savegame::WriteScalars(again, back);
    EXPECT_EQ(again.Data(), expected);
}

// One value of the listed scalar part out of range refuses the whole record. The words are
// numbered in file order (see ExpectedScalars).
TEST(SaveGameTest, ScalarValuesOutOfRangeRefuseTheRecord) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int word;
        Bytes value;
    } cases[] = {
        {"mode past survival", 0, Bytes().I(3)},
        {"negative mode", 0, Bytes().I(-1)},
        // "PZVE": a record starting with these bytes would be taken for a packed file when read.
        {"mode spelling the packed-file magic", 0, Bytes().I(0x4556'5A50)},
        {"negative background", 1, Bytes().I(-1)},
        {"negative shooter index", 4, Bytes().I(-2)},
        {"play clock not a number", 5, Bytes().F(nan)},
        {"negative balls destroyed", 16, Bytes().I(-1)},
        {"negative lives", 24, Bytes().I(-1)},
        {"stage 0", 25, Bytes().I(0)},
        {"stage past the last", 25, Bytes().I(32)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = ExpectedScalars();
        std::memcpy(&bytes[4 * size_t(c.word)], c.value.data.data(), 4);
        FileReader in;
        ASSERT_TRUE(in.OpenMemory(bytes.data(), bytes.size()));
        SavedScalars back;
        EXPECT_EQ(savegame::ReadScalars(in, back), 0) << c.what;
    }
}

TEST(SaveGameTest, BodyLayout) {
    Gameplay g(nullptr, nullptr);
    g.effects.Add(kEffectBomb, Vec2(10.5f, 20.25f));
    g.effects.Add(kEffectRain, Vec2(30.0f, 40.0f));
    g.effects.ages[0] = 0.25f;
    g.effects.ages[1] = 0.5f;
    Popup p;
    p.age = 0.75f;
    p.value = 3;
    p.position = Vec2(100.0f, 200.5f);
    g.popups.push_back(p);
    BallPath* path = g.AddPath();
    path->rushing = 1;
    path->vMax = 40.0f;
    path->v = 12.5f;
    path->a = 4.0f;
    ByteWriter out;
    savegame::WriteBody(out, g);

    Bytes b;
    b.I(2).F(10.5f).F(20.25f).F(30.0f).F(40.0f); // effect positions
    b.I(2).F(0.25f).F(0.5f);                     // effect ages
    b.I(2).I(kEffectBomb).I(kEffectRain);        // effect kinds
    b.I(1).F(0.75f).I(3).F(100.0f).F(200.5f);    // popups: age, value, position
    b.I(1).F(40.0f).F(12.5f).F(4.0f).I(0);       // each path: rushing, top speed, speed, push, balls
    b.I(0).I(0);                                 // no current and no next ball
    EXPECT_EQ(out.Data(), b.data);
}

} // namespace
} // namespace tb
