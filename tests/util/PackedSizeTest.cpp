// The packed reader takes its unpacked size field as an upper bound, as one decompression into a
// buffer of that size would: less output is kept, more fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/FileReader.h"

namespace tb {
namespace {

std::vector<uint8_t> WithClaimedSize(std::vector<uint8_t> packed, uint32_t size) {
    for (int b = 0; b < 4; ++b) packed[12 + size_t(b)] = uint8_t(size >> (8 * b));
    return packed;
}

TEST(PackedSizeTest, ClaimedSizeIsAnUpperBound) {
    const std::string text = "0123456789";
    const std::vector<uint8_t> packed = PackBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    struct Case { uint32_t claimed; int opens; };
    const Case cases[] = {{10, 1}, {11, 1}, {200u << 20, 1}, {9, 0}, {0, 0}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = WithClaimedSize(packed, c.claimed);
        FileReader r;
        EXPECT_EQ(r.OpenMemory(file.data(), file.size()), c.opens) << c.claimed;
        if (!c.opens) continue;
        EXPECT_TRUE(r.WasPacked());
        ASSERT_EQ(r.Size(), 10u) << c.claimed;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Data()), 10), text);
    }
    // An empty file packs and unpacks to nothing.
    const std::vector<uint8_t> empty = PackBytes(nullptr, 0);
    FileReader r;
    ASSERT_EQ(r.OpenMemory(empty.data(), empty.size()), 1);
    EXPECT_EQ(r.Size(), 0u);
}

TEST(PackedSizeTest, LargeOutputGrowsPastTheFirstChunk) {
    std::vector<uint8_t> data(300000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + i / 1000);
    const std::vector<uint8_t> packed = PackBytes(data.data(), data.size());
    FileReader r;
    ASSERT_EQ(r.OpenMemory(packed.data(), packed.size()), 1);
    ASSERT_EQ(r.Size(), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), r.Data()));
}

} // namespace
} // namespace tb
