/*
 * Checks small utilities one behaviour at a time: float and integer text, case and substrings,
 * signed byte comparison, array growth, sorted name lookup, 565 pixel packing, the counter-driven
 * random sequence, and the reader that opens packed or plain data from memory. Tests that change
 * the random counter set it back to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "util/Color.h"
#include "util/FileReader.h"
#include "util/GrowArray.h"
#include "util/Random.h"
#include "util/SortedNames.h"
#include "util/String.h"

namespace tb {
namespace {

TEST(StringTest, FloatToText) {
    struct Case { double value; const char* text; };
    // At most seven significant digits, rounded, always with a decimal part; for example
    // 123456789.0 keeps 1234568 and pads with zeros to "123456800.0", and 9.9999999 rounds up to
    // "10.0".
    const Case cases[] = {
        {3.0, "3.0"}, {0.25, "0.25"}, {-2.5, "-2.5"}, {0.0, "0.0"}, {100.0, "100.0"},
        {1.0 / 3.0, "0.3333333"}, {1234567.0, "1234567.0"}, {0.1f, "0.1"},
        // Plain decimals at every size, never an exponent.
        {1e-5f, "0.00001"}, {1.2e7f, "12000000.0"}, {-2.5e-6f, "-0.0000025"}, {0.000123456789, "0.0001234568"},
        {123456789.0, "123456800.0"}, {9.9999999, "10.0"}, {1e-30f, "0.000000000000000000000000000001"},
        {3.4028234663852886e38, "340282300000000000000000000000000000000.0"},
        {1.401298464324817e-45, "0.000000000000000000000000000000000000000000001401298"},
        {1e10, "10000000000.0"}, {12345678.9, "12345680.0"}, {-1234.56789, "-1234.568"}, {0.00001, "0.00001"},
        {1e-9, "0.000000001"},
        {std::numeric_limits<double>::infinity(), "1.#INF"},
        {-std::numeric_limits<double>::infinity(), "-1.#INF"},
        {std::nan(""), "-NaN"},
    };
    // Float literals such as 0.1f arrive widened to double, yet print as "0.1" because only seven
    // digits are kept.
    for (const Case& c : cases) EXPECT_STREQ(string::FromFloat(c.value).c_str(), c.text) << c.value;
}

TEST(StringTest, IntToTextInRadixWithPadding) {
    EXPECT_STREQ(string::FromInt(255, 16).c_str(), "ff");
    // The third argument is a minimum width filled with zeros: 5 in base 2 is 101, padded to eight
    // digits.
    EXPECT_STREQ(string::FromInt(5, 2, 8).c_str(), "00000101");
    EXPECT_STREQ(string::FromInt(7, 10, 2).c_str(), "07");
    EXPECT_STREQ(string::FromInt(-42).c_str(), "-42");
    // Digits past 9 are lowercase letters, so 35 in base 36 is "z".
    EXPECT_STREQ(string::FromInt(35, 36).c_str(), "z");
}

TEST(StringTest, CaseAndSubstrings) {
    string s("Abc-xyz\xE9");
    EXPECT_STREQ(s.Upper().c_str(), "ABC-XYZ\xE9"); // code-page letters are left alone
    EXPECT_STREQ(s.Lower().c_str(), "abc-xyz\xE9");
    EXPECT_STREQ(s.right(3).c_str(), "yz\xE9");
    EXPECT_STREQ(s.mid(1, 2).c_str(), "bc");
    // A start past the end gives an empty string.
    EXPECT_STREQ(s.mid(50).c_str(), "");
    EXPECT_STREQ((string("a") + "b" + string("c")).c_str(), "abc");
}

TEST(StringTest, SignedByteOrderWithPrefixFirst) {
    EXPECT_LT(string::Compare("AB", "ABC"), 0);
    EXPECT_GT(string::Compare("ABC", "AB"), 0);
    EXPECT_EQ(string::Compare("ABC", "ABC"), 0);
    // 0xE9 is negative as a signed char, so it sorts before plain ASCII.
    EXPECT_LT(string::Compare("\xE9", "A"), 0);
    // Case-sensitive: 'B' (0x42) sorts before 'a' (0x61).
    EXPECT_LT(string::Compare("B", "a"), 0);
}

TEST(GrowArrayTest, CapacityGrowsTwicePlusOne) {
    GrowArray<int> a;
    EXPECT_EQ(a.capacity(), 0u);
    std::vector<size_t> seen;
    for (int i = 0; i < 8; ++i) {
        a.push_back(i);
        seen.push_back(a.capacity());
    }
    // Capacity grows only when full, to twice plus one: pushes 1, 2, 4 and 8 take it to 1, 3, 7
    // and 15.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 3, 3, 7, 7, 7, 7, 15}));
    a.clear();
    // clear releases the storage, not just the size.
    EXPECT_EQ(a.capacity(), 0u);
}

TEST(SortedNamesTest, FindAndInsertKeepOrder) {
    std::vector<std::string> names;
    const auto nameOf = [&](size_t i) { return names[i].c_str(); };
    for (const char* n : {"SCENE_TITLE", "A", "SCENE", "Z", "SCENE_LOAD", "\xE9t\xE9", "M", "B"}) {
        // Each name is new, so the lookup is negative; inserting at the returned position keeps
        // string::Compare order, checked below.
        ASSERT_LT(FindSortedName(names.size(), n, nameOf), 0);
        names.insert(names.begin() + long(SortedInsertPosition(names.size(), n, nameOf)), n);
    }
    for (size_t i = 1; i < names.size(); ++i) EXPECT_LT(string::Compare(names[i - 1].c_str(), names[i].c_str()), 0);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(FindSortedName(names.size(), names[i].c_str(), nameOf), long(i));
    // Only exact names match: "SCENE_" is a prefix of two stored names but is not found.
    EXPECT_LT(FindSortedName(names.size(), "SCENE_", nameOf), 0);
}

TEST(ColorTest, PixelConversions) {
    // Packs 24-bit RGB into 5-6-5 bits by keeping the top bits of each channel.
    EXPECT_EQ(Color(0xFFFFFF).ToPixel(), 0xFFFF);
    EXPECT_EQ(Color(0xFF0000).ToPixel(), 0xF800);
    EXPECT_EQ(Color(0x00FF00).ToPixel(), 0x07E0);
    EXPECT_EQ(Color(0x0000FF).ToPixel(), 0x001F);
    EXPECT_EQ(Color(0x123456).ToPixel(), (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | (0x56 >> 3));
    // Expanding back leaves the dropped low bits at zero, so white becomes F8 FC F8.
    EXPECT_EQ(Color::FromPixel(0xFFFF), Color(0xF8FCF8));
    // GDI order swaps the red and blue bytes.
    EXPECT_EQ(Color(0x112233).ToGdi(), 0x332211u);
}

// Values worked out with an independent script from the nine mixing steps.
TEST(RandomTest, SequenceFromTheUnseededCounter) {
    SetRandomCounter(0);
    EXPECT_EQ(RandomMix(0), 0x74D1F5A9u);
    const uint32_t first100[] = {51, 88, 2, 25, 86, 66, 81, 72, 55, 81};
    for (uint32_t v : first100) EXPECT_EQ(Random(100), v);
    const uint32_t next3[] = {2, 3, 2, 0, 1, 3, 1, 0, 0, 3};
    for (uint32_t v : next3) EXPECT_EQ(Random(3), v);
    // RandomMix(0) did not move the counter: only the twenty Random calls did.
    EXPECT_EQ(RandomCounter(), 20u);
    SetRandomCounter(0);
}

TEST(FileReaderTest, PackedRoundTripAndPlainPassThrough) {
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    const std::vector<uint8_t> packed = PackBytes(data.data(), data.size());
    // The packed form starts with a twelve-byte tag; the unpacked size follows in bytes 12 to 15.
    ASSERT_EQ(std::string(packed.begin(), packed.begin() + 12), "PZVERSION1.0");
    FileReader r;
    ASSERT_EQ(r.OpenMemory(packed.data(), packed.size()), 1);
    EXPECT_TRUE(r.WasPacked());
    ASSERT_EQ(r.Size(), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), r.Data()));

    // A little-endian int 1, then a string as a four-byte length 3 followed by its bytes.
    const uint8_t plain[] = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'};
    ASSERT_EQ(r.OpenMemory(plain, sizeof plain), 1);
    EXPECT_FALSE(r.WasPacked());
    int32_t v = 0;
    string s;
    EXPECT_EQ(r.ReadI32(v), 1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(r.ReadString(s), 1);
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(r.ReadI32(v), 0); // nothing left: no over-read
}

TEST(FileReaderTest, TruncatedAndCorruptPackedData) {
    std::vector<uint8_t> data(300, 'x');
    std::vector<uint8_t> packed = PackBytes(data.data(), data.size());
    FileReader r;
    // Packed data that cannot be read in full: read as it is.
    std::vector<uint8_t> truncated(packed.begin(), packed.end() - 3);
    ASSERT_EQ(r.OpenMemory(truncated.data(), truncated.size()), 1);
    // Three bytes short, the data is not unpacked but opened as plain bytes of the truncated size.
    EXPECT_FALSE(r.WasPacked());
    EXPECT_EQ(r.Size(), truncated.size());
    // Packed data that does not decompress: not opened.
    std::vector<uint8_t> corrupt = packed;
    // The header stays intact but the compressed stream is scrambled, so the open fails rather
    // than falling back to plain.
    for (size_t i = 20; i < corrupt.size(); ++i) corrupt[i] ^= 0x5A;
    EXPECT_EQ(r.OpenMemory(corrupt.data(), corrupt.size()), 0);
    // A hostile unpacked size is refused rather than allocated.
    std::vector<uint8_t> huge = packed;
    // Sets the unpacked size field to its largest value.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    EXPECT_EQ(r.OpenMemory(huge.data(), huge.size()), 0);
    // A string length beyond the data is refused.
    const uint8_t badString[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    ASSERT_EQ(r.OpenMemory(badString, sizeof badString), 1);
    string s;
    EXPECT_EQ(r.ReadString(s), 0);
    EXPECT_EQ(r.Tell(), 0u);
}

} // namespace
} // namespace tb
