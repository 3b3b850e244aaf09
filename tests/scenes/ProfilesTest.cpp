/*
 * Tests the profile functions in a fresh TempGameDir each, using relative paths under "profile".
 * The functions covered are creating, listing, renaming and deleting profile folders, refusing
 * names that would reach outside that folder, trimming and checking typed names, deciding whether
 * a save slot holds a game, and reading and writing nplay.dat, which names the current profile.
 * The last test shows GameShareData reading that file when it is built and writing it when it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/headless/HeadlessPlatform.h"
#include "scenes/GameShareData.h"
#include "scenes/Profiles.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace stdfs = std::filesystem;

// Copies the game's string type into std::string through c_str and sorts, so the comparisons below
// hold whatever order ListProfiles gives.
std::vector<std::string> Listed() {
    std::vector<string> names;
    ListProfiles(names);
    std::vector<std::string> out;
    for (const string& n : names) out.emplace_back(n.c_str());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ProfilesTest, CreateListRenameDelete) {
    test::TempGameDir dir;
    EXPECT_TRUE(Listed().empty()); // no "profile" folder yet
    EXPECT_EQ(CreateProfile("Bob"), 1);
    EXPECT_EQ(CreateProfile("Alice"), 1);
    EXPECT_EQ(CreateProfile("Alice"), 1); // an existing folder is fine
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Alice", "Bob"}));

    EXPECT_EQ(RenameProfile("Bob", "Robert"), 1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Alice", "Robert"}));

    // Deleting forces its way through read-only content.
    stdfs::create_directories("profile/Alice/sub");
    // The explicit length 4 keeps the four zero bytes; built from the literal alone, the string
    // would stop at the first zero and be empty.
    test::TempGameDir::WriteFile("profile/Alice/sub/Save0.dat", std::string("\0\0\0\0", 4));
    ::chmod("profile/Alice/sub/Save0.dat", 0444);
    ::chmod("profile/Alice/sub", 0555);
    // The file is 0444 and its folder 0555, so the folder has no write permission for removing
    // entries; DeleteProfile must still return 1 and remove everything.
    EXPECT_EQ(DeleteProfile("Alice"), 1);
    EXPECT_FALSE(stdfs::exists("profile/Alice"));
    EXPECT_EQ(DeleteProfile("Alice"), 0); // already gone
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Robert"}));
}

// Only a plain, writable folder counts as a profile: the dot folder, the 0555 folder and the file
// are all left out.
TEST(ProfilesTest, HiddenReadOnlyAndFilesAreNotListed) {
    test::TempGameDir dir;
    stdfs::create_directories("profile/.hidden");
    stdfs::create_directories("profile/Locked");
    stdfs::create_directories("profile/Plain");
    ::chmod("profile/Locked", 0555);
    // nplay.dat sits in the profile folder as a file, not a folder, and must never appear as a
    // profile.
    test::TempGameDir::WriteFile("profile/nplay.dat", std::string("\0\0\0\0", 4));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Plain"}));
}

TEST(ProfilesTest, NamesThatWouldLeaveTheProfileFolderAreRefused) {
    test::TempGameDir dir;
    stdfs::create_directories("profile/Keep");
    const char* refused[] = {"", ".", "..", "a\\b", "a/b", "../Keep", "c:x", "tab\there", "\x7f",
                             "12345678901234567890123456789012345678901234567890123456789012345"};
    for (const char* name : refused) {
        EXPECT_FALSE(IsValidProfileName(name)) << name;
        EXPECT_EQ(CreateProfile(name), 0) << name;
        EXPECT_EQ(RenameProfile("Keep", name), 0) << name;
        EXPECT_EQ(DeleteProfile(name), 0) << name;
    }
    EXPECT_TRUE(stdfs::exists("profile/Keep"));
    // Byte 0xEB is accepted while 0x7f is not, so bytes above the ASCII range pass the check.
    EXPECT_TRUE(IsValidProfileName("Zo\xEB 2"));
    EXPECT_TRUE(IsValidProfileName(std::string(64, 'x').c_str()));
}

// The list comes sorted without regard to letter case, whatever order the folders were made in
// (tmpfs lists them newest first).
TEST(ProfilesTest, ListIsSortedByNameIgnoringCase) {
    test::TempGameDir dir;
    // Return values are ignored here; only the listing order is under test.
    for (const char* name : {"bob", "Alice", "carl", "Bea", "Zo\xEB", "Zoe"}) CreateProfile(name);
    std::vector<string> names;
    ASSERT_TRUE(ListProfiles(names));
    std::vector<std::string> got;
    for (const string& n : names) got.emplace_back(n.c_str());
    // Ignoring case puts "bob" between "Bea" and "carl", although 'b' sorts after 'Z' in plain
    // ASCII; "Zoe" comes before "Zo\xEB" because 'e' is below 0xEB.
    EXPECT_EQ(got, (std::vector<std::string>{"Alice", "Bea", "bob", "carl", "Zoe", "Zo\xEB"}));
}

// A rename that changes only letter case must rename the folder itself rather than treat the two
// names as the same and do nothing.
TEST(ProfilesTest, RenameInLetterCaseOnlyReachesTheFolder) {
    test::TempGameDir dir;
    CreateProfile("Green");
    test::TempGameDir::WriteFile("profile/Green/Save1.dat", std::vector<unsigned char>{1, 0, 0, 0});
    EXPECT_EQ(RenameProfile("Green", "GREEN"), 1);
    std::vector<std::string> entries;
    for (const auto& e : stdfs::directory_iterator("profile")) entries.push_back(e.path().filename().string());
    // Exactly one entry remains, so no leftover "Green" folder sits beside the renamed one.
    EXPECT_EQ(entries, (std::vector<std::string>{"GREEN"}));
    // The save file moved with the folder and is still found under the new name.
    EXPECT_TRUE(HasSavedGame("GREEN", 1));
}

TEST(ProfilesTest, TypedNamesAreTrimmedAndChecked) {
    struct Case {
        const char* typed;
        const char* trimmed;
        ProfileNameProblem problem;
    };
    const Case cases[] = {
        {"Bob", "Bob", ProfileNameProblem::None},
        {"  Ann Lee ", "Ann Lee", ProfileNameProblem::None},
        {"Caf\xE9", "Caf\xE9", ProfileNameProblem::None},
        {"   ", "", ProfileNameProblem::Empty},
        {"", "", ProfileNameProblem::Empty},
        {" .hidden", ".hidden", ProfileNameProblem::LeadingDot},
        {"..", "..", ProfileNameProblem::LeadingDot},
        {"a\\b", "a\\b", ProfileNameProblem::BadCharacter},
        {"x:y", "x:y", ProfileNameProblem::BadCharacter},
        {"tab\there", "tab\there", ProfileNameProblem::BadCharacter},
    };
    for (const Case& c : cases) {
        // Trimming comes before checking, so "   " becomes "" (Empty) and " .hidden" becomes
        // ".hidden" (LeadingDot); inner spaces as in "Ann Lee" are kept.
        const string trimmed = TrimProfileName(c.typed);
        EXPECT_STREQ(trimmed.c_str(), c.trimmed) << c.typed;
        EXPECT_EQ(CheckNewProfileName(trimmed), c.problem) << c.typed;
    }
    // The typed-name check uses the same 64-character limit as IsValidProfileName: 64 passes, 65
    // is TooLong.
    EXPECT_EQ(CheckNewProfileName(std::string(64, 'x').c_str()), ProfileNameProblem::None);
    EXPECT_EQ(CheckNewProfileName(std::string(65, 'x').c_str()), ProfileNameProblem::TooLong);
}

TEST(ProfilesTest, SavedGameRule) {
    test::TempGameDir dir;
    // The path uses backslash separators and names the file Save plus the slot number.
    EXPECT_STREQ(SavePath("Bob", 2).c_str(), "profile\\Bob\\Save2.dat");
    EXPECT_STREQ(SavePath("", 0).c_str(), ""); // no profile: no path at all
    // A name that would climb out of the profile folder also gives an empty path instead of a
    // usable one.
    EXPECT_STREQ(SavePath("..\\..", 0).c_str(), "");
    EXPECT_FALSE(HasSavedGame("", 0));
    stdfs::create_directories("profile/Bob");
    // The first four bytes, read as a little-endian int32, give 1, which matches slot 1, so this
    // file counts as a saved game.
    test::TempGameDir::WriteFile("profile/Bob/Save1.dat", std::vector<unsigned char>{1, 0, 0, 0, 9});
    test::TempGameDir::WriteFile("profile/Bob/Save2.dat", std::vector<unsigned char>{1, 0, 0, 0});
    test::TempGameDir::WriteFile("profile/Bob/Save0.dat", std::vector<unsigned char>{0, 0});
    EXPECT_TRUE(HasSavedGame("Bob", 1));
    EXPECT_FALSE(HasSavedGame("Bob", 2)); // first int32 is not the mode
    EXPECT_FALSE(HasSavedGame("Bob", 0)); // too short
}

// nplay.dat holds a little-endian int32 length followed by that many name bytes; any broken or
// unsafe content reads as the empty name.
TEST(ProfilesTest, CurrentProfileFile) {
    test::TempGameDir dir;
    struct Case { std::vector<unsigned char> bytes; const char* name; };
    const Case cases[] = {
        {{3, 0, 0, 0, 'B', 'o', 'b'}, "Bob"},
        {{0, 0, 0, 0}, ""},
        {{0xFF, 0xFF, 0xFF, 0xFF, 'x'}, ""},          // negative length
        {{0x01, 0x10, 0, 0, 'x'}, ""},                // 4097: above the limit
        {{5, 0, 0, 0, 'B', 'o'}, ""},                 // shorter than its length
        {{5, 0, 0, 0, '.', '.', '\\', '.', '.'}, ""},  // would lead outside the profile folder
        {{3, 0, 0, 0, 'a', '/', 'b'}, ""},
    };
    stdfs::create_directory("profile");
    for (const Case& c : cases) {
        // Every case overwrites the same file, so each read sees only that case's bytes.
        test::TempGameDir::WriteFile("profile/nplay.dat", c.bytes);
        EXPECT_STREQ(ReadCurrentProfile().c_str(), c.name);
    }
    // "Alice" is written as length 5 followed by its five bytes.
    EXPECT_TRUE(WriteCurrentProfile("Alice"));
    EXPECT_EQ(test::TempGameDir::ReadFile("profile/nplay.dat"),
              (std::vector<unsigned char>{5, 0, 0, 0, 'A', 'l', 'i', 'c', 'e'}));
    // The empty name writes just a zero length.
    EXPECT_TRUE(WriteCurrentProfile(""));
    EXPECT_EQ(test::TempGameDir::ReadFile("profile/nplay.dat"), (std::vector<unsigned char>{0, 0, 0, 0}));
    // No temporary files are left behind.
    size_t entries = 0;
    // Only nplay.dat may remain in the folder after the writes.
    for (const auto& e : stdfs::directory_iterator("profile")) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1u);
}

// The inner braces end each GameShareData's life, which is when it writes the profile name back.
TEST(ProfilesTest, ShareDataReadsAtStartAndWritesAtExit) {
    test::TempGameDir dir;
    HeadlessPlatform platform;
    // The platform is a local of this test, so it is set as current before GameShareData is built
    // and cleared at the end so no later code is left holding a dangling pointer.
    Platform::SetCurrent(&platform);
    stdfs::create_directory("profile");
    test::TempGameDir::WriteFile("profile/nplay.dat", std::vector<unsigned char>{3, 0, 0, 0, 'B', 'o', 'b'});
    {
        GameShareData share;
        EXPECT_STREQ(share.profileName.c_str(), "Bob");
        share.profileName = "Eve";
    }
    EXPECT_EQ(test::TempGameDir::ReadFile("profile/nplay.dat"),
              (std::vector<unsigned char>{3, 0, 0, 0, 'E', 'v', 'e'}));
    stdfs::remove_all("profile");
    { GameShareData share; } // without the folder nothing is written
    // Nothing is written and the folder is not created either.
    EXPECT_FALSE(stdfs::exists("profile"));
    Platform::SetCurrent(nullptr);
}

} // namespace
} // namespace tb
