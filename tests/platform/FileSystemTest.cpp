#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "support/FolderSnapshot.h"
#include "support/ScopedFolders.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace stdfs = std::filesystem;

using test::ScopedFolders;

std::string ReadText(const char* gamePath) {
    std::vector<uint8_t> bytes;
    if (!fs::ReadWholeFile(gamePath, bytes)) return "(none)";
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Names(const char* gamePath) {
    std::vector<fs::DirEntry> entries;
    std::vector<std::string> names;
    if (fs::ListDirectory(gamePath, entries))
        for (const fs::DirEntry& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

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

// A folder's listing is kept between caseless lookups; each case first makes a lookup that keeps
// the listing (the folder last changed an hour ago), then changes the folder and looks again. The
// changes through the game's own calls also put the folder's time back afterwards, as a change
// within the same clock tick would leave it: they must be seen all the same.
TEST(FileSystemTest, CaselessLookupsSeeEveryChangeToTheFolder) {
    test::TempGameDir dir;
    stdfs::create_directory("Data");
    test::TempGameDir::WriteFile("Data/Zerora.gan", std::string("z"));
    const auto anHourAgo = stdfs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case {
        const char* change;
        std::function<void()> act;
        bool ownCall;
        const char* lookup;
        const char* host;
    } cases[] = {
        {"added outside", [] { test::TempGameDir::WriteFile("Data/Extra.txt", std::string("e")); }, false,
         "DATA\\extra.TXT", "Data/Extra.txt"},
        {"renamed outside", [] { stdfs::rename("Data/Extra.txt", "Data/Other.txt"); }, false, "data\\EXTRA.txt",
         "Data/EXTRA.txt"},
        {"written by the game", [] { ASSERT_TRUE(fs::WriteFileAtomic("Data\\Own.txt", "o", 1)); }, true,
         "data\\OWN.TXT", "Data/Own.txt"},
        {"folder made by the game", [] { ASSERT_TRUE(fs::MakeDirectory("Data\\Stages")); }, true, "DATA\\stages",
         "Data/Stages"},
        {"renamed by the game", [] { ASSERT_TRUE(fs::RenamePath("Data\\Own.txt", "Data\\Mine.txt")); }, true,
         "data\\own.txt", "Data/own.txt"},
        {"removed by the game", [] { ASSERT_TRUE(fs::RemoveFile("Data\\Zerora.gan")); }, true, "data\\ZERORA.GAN",
         "Data/ZERORA.GAN"},
    };
    for (const Case& c : cases) {
        stdfs::last_write_time("Data", anHourAgo);
        EXPECT_EQ(fs::HostPath("DATA\\no such file"), "Data/no such file") << c.change;
        c.act();
        if (c.ownCall) stdfs::last_write_time("Data", anHourAgo);
        EXPECT_EQ(fs::HostPath(c.lookup), c.host) << c.change;
    }
    EXPECT_EQ(Names("data"), (std::vector<std::string>{"Mine.txt", "Other.txt", "Stages"}));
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

TEST(FileSystemTest, PlayerFolderOverlaysTheGameFolderAndTakesEveryWrite) {
    test::TempGameDir dir;
    stdfs::create_directories("game/Data");
    stdfs::create_directories("game/Stage");
    stdfs::create_directories("player");
    test::TempGameDir::WriteFile("game/Data/Zerora.gan", std::string("shipped"));
    test::TempGameDir::WriteFile("game/Stage/Level1.txt", std::string("shipped 1"));
    test::TempGameDir::WriteFile("game/Stage/Level2.txt", std::string("shipped 2"));
    const auto shipped = test::FolderSnapshot("game");
    ScopedFolders folders({dir.Path() + "/game", dir.Path() + "/player", true, ""});

    EXPECT_EQ(ReadText("data\\ZERORA.gan"), "shipped");
    // A stage saved by the editor hides the shipped one; the folder is made with the game's name.
    ASSERT_TRUE(fs::WriteFileAtomic("stage\\level1.txt", "mine", 4));
    EXPECT_EQ(test::TempGameDir::ReadFile("player/Stage/level1.txt"), (std::vector<unsigned char>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(ReadText("Stage\\Level1.txt"), "mine");
    EXPECT_EQ(ReadText("Stage\\Level2.txt"), "shipped 2");
    EXPECT_EQ(Names("STAGE"), (std::vector<std::string>{"Level2.txt", "level1.txt"}));
    // Two spellings of one folder end in one player folder.
    ASSERT_TRUE(fs::WriteFileAtomic("Data\\Sound.dat", "s", 1));
    ASSERT_TRUE(fs::WriteFileAtomic("data\\hscore.dat", "h", 1));
    EXPECT_EQ(Names("data"), (std::vector<std::string>{"Sound.dat", "Zerora.gan", "hscore.dat"}));
    EXPECT_TRUE(stdfs::exists("player/Data/hscore.dat"));
    // Appending (the log) and making folders happen in the player folder too.
    ASSERT_TRUE(fs::MakeDirectory("Log"));
    FILE* log = fs::OpenFile("Log\\today.txt", "ab");
    ASSERT_NE(log, nullptr);
    std::fclose(log);
    EXPECT_TRUE(stdfs::exists("player/Log/today.txt"));
    // Removal reaches only the player's files; a folder neither has is not made.
    EXPECT_FALSE(fs::RemoveFile("Stage\\Level2.txt"));
    EXPECT_TRUE(fs::RemoveTree("Data"));
    EXPECT_EQ(ReadText("Data\\Zerora.gan"), "shipped");
    EXPECT_FALSE(fs::WriteFileAtomic("Nowhere\\x.dat", "a", 1));
    EXPECT_EQ(test::FolderSnapshot("game"), shipped);

    // A player folder that cannot be written: reads go on, every write fails, the game folder stays.
    ScopedFolders readOnly({dir.Path() + "/game", dir.Path() + "/player", false, "read-only"});
    EXPECT_EQ(ReadText("Stage\\Level1.txt"), "mine");
    EXPECT_FALSE(fs::WriteFileAtomic("Stage\\Level1.txt", "x", 1));
    EXPECT_FALSE(fs::WriteFileAtomic("Stage\\Level3.txt", "x", 1));
    EXPECT_EQ(fs::OpenFile("Log\\today.txt", "ab"), nullptr);
    EXPECT_FALSE(fs::MakeDirectory("profile"));
    EXPECT_FALSE(fs::RemoveFile("Stage\\Level1.txt"));
    EXPECT_EQ(fs::PlayerHostPath("tobble.lock"), "");
    EXPECT_EQ(test::FolderSnapshot("game"), shipped);
}

TEST(FileSystemTest, NamesAreUtf8OnDiskAndGameBytesInTheGame) {
    test::TempGameDir dir;
    stdfs::create_directory("profile");
    // A name made by the game is UTF-8 on disk and comes back in the game's bytes.
    ASSERT_TRUE(fs::MakeDirectory("profile\\Caf\xE9"));
    EXPECT_TRUE(stdfs::is_directory("profile/Caf\xC3\xA9"));
    ASSERT_TRUE(fs::WriteFileAtomic("profile\\CAF\xC9\\Save0.dat", "0", 1)); // É matches é
    EXPECT_TRUE(stdfs::exists("profile/Caf\xC3\xA9/Save0.dat"));
    // A folder from an older version, named with the raw byte, is still found and written into.
    stdfs::create_directory("profile/Jos\xE9");
    ASSERT_TRUE(fs::WriteFileAtomic("profile\\Jos\xE9\\Save1.dat", "1", 1));
    EXPECT_TRUE(stdfs::exists("profile/Jos\xE9/Save1.dat"));
    EXPECT_FALSE(stdfs::exists("profile/Jos\xC3\xA9"));
    // A name the code page cannot hold keeps its bytes, and those bytes find it again.
    stdfs::create_directory("profile/\xE6\x97\xA5");
    EXPECT_EQ(Names("profile"), (std::vector<std::string>{"Caf\xE9", "Jos\xE9", "\xE6\x97\xA5"}));
    EXPECT_TRUE(fs::IsDirectory("profile\\" "\xE6\x97\xA5"));
    // Renaming to a name outside ASCII gives a UTF-8 name too.
    ASSERT_TRUE(fs::RenamePath("profile\\Caf\xE9", "profile\\" "\xC5ke"));
    EXPECT_TRUE(stdfs::exists("profile/\xC3\x85ke/Save0.dat"));
}

TEST(CodePageTest, Windows1252RoundTrip) {
    const std::string bytes = "A\x80\xE9\x9F";
    const std::string utf8 = codepage::Cp1252ToUtf8(bytes);
    EXPECT_EQ(utf8, "A\xE2\x82\xAC\xC3\xA9\xC5\xB8");
    EXPECT_EQ(codepage::Utf8ToCp1252(utf8), bytes);
    EXPECT_EQ(codepage::Utf8ToCp1252("\xE4\xB8\xAD!"), "!"); // outside the page: dropped
    EXPECT_EQ(codepage::Utf8ToCp1252("ab\xC3"), "ab");        // truncated sequence
    EXPECT_EQ(codepage::Tis620ToUnicode(0xA1), 0x0E01u);

    // Names read from disk convert only when every byte is well-formed and inside the page.
    struct Case { const char* utf8; bool ok; const char* bytes; };
    const Case cases[] = {
        {"Caf\xC3\xA9", true, "Caf\xE9"},
        {"\xE2\x82\xAC" "5", true, "\x80" "5"},
        {"Caf\xE9", false, ""},              // a raw Windows-1252 byte
        {"\xC0\xAF", false, ""},             // an over-long "/"
        {"\xE4\xB8\xAD", false, ""},         // outside the page
        {"ab\xC3", false, ""},               // cut short
    };
    for (const Case& c : cases) {
        std::string out = "untouched";
        EXPECT_EQ(codepage::Utf8ToCp1252Exact(c.utf8, out), c.ok) << c.utf8;
        EXPECT_EQ(out, c.ok ? c.bytes : "untouched") << c.utf8;
    }
    EXPECT_EQ(codepage::Cp1252Lower(0xC9), 0xE9); // É
    EXPECT_EQ(codepage::Cp1252Lower(0xD7), 0xD7); // the multiplication sign has no case
    EXPECT_EQ(codepage::Cp1252Lower(0x8A), 0x9A); // Š
    EXPECT_EQ(codepage::Cp1252Lower(0x9F), 0xFF); // Ÿ
}

} // namespace
} // namespace tb
