#include <gtest/gtest.h>

#include <filesystem>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace stdfs = std::filesystem;

TEST(FileSystemTest, BackslashesAndLetterCaseResolveLikeWindows) {
    test::TempGameDir dir;
    stdfs::create_directories("Data/Sound/SFX");
    test::TempGameDir::WriteFile("Data/Zerora.gan", std::string("z"));
    test::TempGameDir::WriteFile("Data/Sound/SFX/Fire.wav", std::string("w"));
    struct Case { const char* game; const char* host; };
    const Case cases[] = {
        {"Data\\Zerora.gan", "Data/Zerora.gan"},
        {"data\\zerora.GAN", "Data/Zerora.gan"},
        {"DATA\\SOUND\\sfx\\fire.wav", "Data/Sound/SFX/Fire.wav"},
        {"data\\New File.txt", "Data/New File.txt"},      // new files keep the case as written
        {"data\\Missing\\Deep.txt", "Data/Missing/Deep.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(fs::HostPath(c.game), c.host) << c.game;
    EXPECT_TRUE(fs::Exists("data\\ZERORA.gan"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(fs::ReadWholeFile("DATA\\sound\\SFX\\FIRE.WAV", bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>{'w'});
    EXPECT_FALSE(fs::ReadWholeFile("Data\\Zerora.gan", bytes, 0)); // larger than allowed
}

TEST(FileSystemTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    test::TempGameDir dir;
    stdfs::create_directory("Data");
    ASSERT_TRUE(fs::WriteFileAtomic("data\\Sound.dat", "abcdef", 6));
    ASSERT_TRUE(fs::WriteFileAtomic("DATA\\sound.dat", "xy", 2));
    EXPECT_EQ(test::TempGameDir::ReadFile("Data/Sound.dat"), (std::vector<unsigned char>{'x', 'y'}));
    size_t entries = 0;
    for (const auto& e : stdfs::directory_iterator("Data")) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1u);
    // A folder that does not exist: the write fails and nothing appears.
    EXPECT_FALSE(fs::WriteFileAtomic("Nowhere\\x.dat", "a", 1));
    EXPECT_FALSE(stdfs::exists("Nowhere"));
}

TEST(CodePageTest, Windows1252RoundTrip) {
    const std::string bytes = "A\x80\xE9\x9F";
    const std::string utf8 = codepage::Cp1252ToUtf8(bytes);
    EXPECT_EQ(utf8, "A\xE2\x82\xAC\xC3\xA9\xC5\xB8");
    EXPECT_EQ(codepage::Utf8ToCp1252(utf8), bytes);
    EXPECT_EQ(codepage::Utf8ToCp1252("\xE4\xB8\xAD!"), "!"); // outside the page: dropped
    EXPECT_EQ(codepage::Utf8ToCp1252("ab\xC3"), "ab");        // truncated sequence
    EXPECT_EQ(codepage::Tis620ToUnicode(0xA1), 0x0E01u);
}

} // namespace
} // namespace tb
