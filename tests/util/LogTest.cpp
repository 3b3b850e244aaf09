/*
 * Checks that ReportError appends each entry to a per-day file in the Log folder, named from the
 * platform's local time, written as CR LF, the time, a tab, the text and a trailing space; without
 * a Log folder nothing is created. Each test installs a local HeadlessPlatform as current and
 * resets it to null at the end, so no pointer to the destroyed platform stays installed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/HeadlessPlatform.h"
#include "support/TempDir.h"
#include "util/Log.h"

namespace tb {
namespace {

TEST(LogTest, ExactBytesOfEntriesInTheDaysFile) {
    test::TempGameDir dir;
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    std::filesystem::create_directory("Log");
    platform.SetLocalTime({2006, 5, 9, 7, 3, 9});
    ReportError("Failed to create share data");
    // An empty message still writes a full entry, ending in the tab and the trailing space.
    ReportError("");
    const auto bytes = test::TempGameDir::ReadFile("Log/2006_05_09.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "\r\n07:03:09\tFailed to create share data \r\n07:03:09\t ");
    // Shortly after midnight the entry goes to the new day's file.
    platform.SetLocalTime({2006, 12, 31, 23, 59, 59});
    ReportError("a");
    // One second past midnight the date has changed, so "b" starts the new day's file and "a"
    // stays in the old one.
    platform.SetLocalTime({2007, 1, 1, 0, 0, 1});
    ReportError("b");
    EXPECT_TRUE(std::filesystem::exists("Log/2006_12_31.txt"));
    const auto next = test::TempGameDir::ReadFile("Log/2007_01_01.txt");
    EXPECT_EQ(std::string(next.begin(), next.end()), "\r\n00:00:01\tb ");
    Platform::SetCurrent(nullptr);
}

TEST(LogTest, WithoutLogFolderNothingIsWritten) {
    test::TempGameDir dir;
    HeadlessPlatform platform;
    Platform::SetCurrent(&platform);
    ReportError("lost");
    EXPECT_FALSE(std::filesystem::exists("Log"));
    EXPECT_TRUE(std::filesystem::is_empty("."));
    Platform::SetCurrent(nullptr);
}

TEST(LogTest, FileNameFormat) {
    // Backslash separator, and month and day zero-padded to two digits.
    EXPECT_STREQ(LogFileName(2006, 5, 9).c_str(), "Log\\2006_05_09.txt");
    EXPECT_STREQ(LogFileName(2026, 12, 31).c_str(), "Log\\2026_12_31.txt");
}

} // namespace
} // namespace tb
