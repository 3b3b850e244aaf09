#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "scenes/HighScoreTable.h"
#include "support/TempDir.h"

namespace tb {
namespace {

std::vector<uint8_t> I32s(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

TEST(HighScoreTableTest, InsertKeepsOrderAndLength) {
    struct Case {
        int mode;
        int32_t score;
        int index; // expected place, -1 = not entered
    };
    // Against the defaults: Story 900..200, Time Attack 1900..1200, Survival 2900..2200.
    const Case cases[] = {
        {0, 650, 3},   {0, 700, 3},  {0, 200, -1}, {0, 201, 7}, {0, 99999, 0},
        {1, 1201, 7},  {2, 2201, 7}, {2, 2200, -1}, {3, 5000, -1}, {-1, 5000, -1},
    };
    for (const Case& c : cases) {
        HighScoreTable t;
        EXPECT_EQ(t.Insert(c.mode, c.score, "NEW"), c.index) << c.mode << " " << c.score;
        const auto& table = t.Table(c.mode);
        ASSERT_EQ(table.size(), 8u);
        for (size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i - 1].score, table[i].score);
        if (c.index >= 0) {
            EXPECT_EQ(table[size_t(c.index)].name, "NEW");
            EXPECT_EQ(table[size_t(c.index)].score, c.score);
            // The old equal entry stays above; the old last entry is gone.
            if (c.index > 0 && c.score == 700) {
                EXPECT_EQ(table[2].name, "AAA");
            }
        }
    }
}

TEST(HighScoreTableTest, FileLayoutRoundTripsAndKeepsTableLengths) {
    // Story with two entries, Time Attack empty, Survival with one empty name.
    std::vector<uint8_t> file = I32s({2, 2});
    file.insert(file.end(), {'J', 'o'});
    for (auto part : {I32s({5000, 1}), std::vector<uint8_t>{'Z'}, I32s({10, 0, 1, 0, 42})})
        file.insert(file.end(), part.begin(), part.end());
    ASSERT_EQ(file.size(), 4u + (4 + 2 + 4) + (4 + 1 + 4) + 4 + 4 + (4 + 0 + 4));
    HighScoreTable t;
    ASSERT_EQ(t.Parse(file.data(), file.size()), 1);
    ASSERT_EQ(t.Table(0).size(), 2u);
    EXPECT_EQ(t.Table(0)[0].name, "Jo");
    EXPECT_EQ(t.Table(0)[1].score, 10);
    EXPECT_EQ(t.Table(1).size(), 0u);
    ASSERT_EQ(t.Table(2).size(), 1u);
    EXPECT_EQ(t.Table(2)[0].name, "");
    EXPECT_EQ(t.Table(2)[0].score, 42);
    EXPECT_EQ(t.Serialize(), file);
    // An empty table takes nothing; a short one keeps its length.
    EXPECT_EQ(t.Insert(1, 100, "X"), -1);
    EXPECT_EQ(t.Insert(0, 20, "X"), 1);
    EXPECT_EQ(t.Table(0).size(), 2u);
}

TEST(HighScoreTableTest, DamagedBytesLeaveTheDefaults) {
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                   // empty
        {1, 0},                               // short count
        I32s({-1}),                           // negative count
        I32s({0x7FFFFFFF, 0, 0}),             // count the bytes cannot hold
        I32s({1, 0x7FFFFFF0, 0}),             // name longer than the file
        I32s({1, -5, 0}),                     // negative name length
        I32s({1, 0, 7, 0}),                   // third table missing
        I32s({1, 0, 7, 0, 1, 0}),             // last score cut short
    };
    for (const auto& bytes : damaged) {
        HighScoreTable t;
        t.Insert(0, 5000, "X"); // not the defaults before
        EXPECT_EQ(t.Parse(bytes.data(), bytes.size()), 0);
        // Parse leaves the tables as they were; Read falls back to the defaults.
        EXPECT_EQ(t.Table(0)[0].score, 5000);
        test::TempGameDir dir;
        std::filesystem::create_directories("data");
        test::TempGameDir::WriteFile("data/hscore.dat", std::vector<unsigned char>(bytes.begin(), bytes.end()));
        EXPECT_EQ(t.Read(), 0);
        for (int mode = 0; mode < 3; ++mode) {
            ASSERT_EQ(t.Table(mode).size(), 8u);
            EXPECT_EQ(t.Table(mode)[0].score, 1000 * mode + 900);
            EXPECT_EQ(t.Table(mode)[7].score, 1000 * mode + 200);
        }
    }
}

TEST(HighScoreTableTest, WriteReplacesTheFileWhole) {
    test::TempGameDir dir;
    std::filesystem::create_directories("data");
    HighScoreTable t;
    ASSERT_EQ(t.Write(), 1);
    // 3 x (4 + 8 x (4 + 3 + 4)) bytes.
    EXPECT_EQ(test::TempGameDir::ReadFile("data/hscore.dat").size(), 276u);
    HighScoreTable back;
    back.Insert(2, 99999, "Y");
    ASSERT_EQ(back.Read(), 1);
    EXPECT_EQ(back.Table(2)[0].score, 2900);
    // Without the folder nothing is written and the call says so.
    std::filesystem::remove_all("data");
    EXPECT_EQ(t.Write(), 0);
}

} // namespace
} // namespace tb
