#include "platform/ProcessorSpeed.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tb {

namespace {

// Anything above this is a misreading, not a clock rate.
constexpr long long kMaxPlausibleMHz = 1000000;

// The cpufreq maxima are in kHz, one integer per file.
long long CpufreqMaxMHz(const std::filesystem::path& cpuFolder) {
    std::error_code ec;
    long long best = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cpuFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 4 || name.compare(0, 3, "cpu") != 0 ||
            name.find_first_not_of("0123456789", 3) != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "cpufreq" / "cpuinfo_max_freq");
        long long kHz = 0;
        if (in >> kHz && kHz > 0) best = std::max(best, kHz / 1000);
    }
    return best;
}

// Lines such as "cpu MHz\t\t: 2600.000", one per processor; the rate may differ between them.
long long CpuinfoMaxMHz(const std::filesystem::path& file) {
    std::ifstream in(file);
    long long best = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 7, "cpu MHz") != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const double mhz = std::strtod(line.c_str() + colon + 1, nullptr);
        if (mhz > 0.0 && mhz < double(kMaxPlausibleMHz)) best = std::max(best, static_cast<long long>(mhz));
    }
    return best;
}

} // namespace

int ReadProcessorMaxMHz(const char* root) {
    const std::string base = root ? root : "";
    long long mhz = CpufreqMaxMHz(base + "/sys/devices/system/cpu");
    if (mhz <= 0 || mhz > kMaxPlausibleMHz) mhz = CpuinfoMaxMHz(base + "/proc/cpuinfo");
    return mhz > 0 && mhz <= kMaxPlausibleMHz ? static_cast<int>(mhz) : 0;
}

} // namespace tb
