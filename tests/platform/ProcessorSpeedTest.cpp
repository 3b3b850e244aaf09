/*
 * Checks ReadProcessorMaxMHz against fake system trees, each built in a fresh folder whose path is
 * passed as the root to read from. The cases fix which sources count and in what order: the
 * largest per-processor cpufreq maximum, given in kHz and cut down to whole MHz, comes first, then
 * the largest rate line of the processor information file. Otherwise the result is 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProcessorSpeed.h"
#include "support/TempDir.h"

namespace tb {
namespace {

namespace stdfs = std::filesystem;

TEST(ProcessorSpeedTest, CpufreqMaximumFirstThenTheProcessorInformationFile) {
    struct File {
        const char* path;
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        int mhz;
    };
    // The %s is replaced by a processor number to form each processor's path; maxFreq replaces
    // only its first occurrence.
    const char* kMax = "sys/devices/system/cpu/cpu%s/cpufreq/cpuinfo_max_freq";
    auto maxFreq = [&](const char* cpu) {
        std::string p = kMax;
        p.replace(p.find("%s"), 2, cpu);
        return p;
    };
    // These strings outlive the cases because the cases keep only their c_str() pointers.
    const std::string cpu0 = maxFreq("0"), cpu1 = maxFreq("1"), cpu12 = maxFreq("12");
    const Case cases[] = {
        {"the largest maximum of all processors, kHz to MHz",
         {{cpu0.c_str(), "1800000\n"}, {cpu1.c_str(), "3400000\n"}, {cpu12.c_str(), "2200000\n"}}, 3400},
        {"cpufreq wins over the information file",
         {{cpu0.c_str(), "1200000\n"}, {"proc/cpuinfo", "cpu MHz\t\t: 2600.000\n"}}, 1200},
        {"kHz below a whole MHz are dropped", {{cpu0.c_str(), "1599999\n"}}, 1599},
        {"folders that are not processors are ignored",
         {{"sys/devices/system/cpu/cpufreq/cpuinfo_max_freq", "9000000\n"},
          {"sys/devices/system/cpu/cpuidle/cpufreq/cpuinfo_max_freq", "9000000\n"},
          {"proc/cpuinfo", "cpu MHz\t\t: 1400.000\n"}},
         1400},
        {"unreadable cpufreq falls back",
         {{cpu0.c_str(), "unknown\n"}, {"proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 1500.999\n"}}, 1500},
        {"the largest processor line",
         {{"proc/cpuinfo", "processor\t: 0\ncpu MHz\t\t: 800.000\n\nprocessor\t: 1\ncpu MHz\t\t: 1650.250\n"}}, 1650},
        {"an information file without a rate", {{"proc/cpuinfo", "processor\t: 0\nBogoMIPS\t: 48.00\n"}}, 0},
        {"a zero rate is unknown", {{cpu0.c_str(), "0\n"}, {"proc/cpuinfo", "cpu MHz\t\t: 0.000\n"}}, 0},
        {"nothing at all", {}, 0},
    };
    for (const Case& c : cases) {
        test::TempGameDir root;
        for (const File& f : c.files) {
            // Parent folders are made first, since WriteFile is given only the file's path.
            stdfs::create_directories(stdfs::path(f.path).parent_path());
            test::TempGameDir::WriteFile(f.path, std::string(f.text));
        }
        // Worked figures: 1599999 kHz gives 1599 MHz, and 1500.999 in the information file gives
        // 1500.
        EXPECT_EQ(ReadProcessorMaxMHz(root.Path().c_str()), c.mhz) << c.what;
    }
}

} // namespace
} // namespace tb
