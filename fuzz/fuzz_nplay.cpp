// "profile\nplay.dat": any bytes give no name or a name the game could have made itself (one that
// cannot lead the saved games out of the "profile" folder), and a name read writes back the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scenes/Profiles.h"

namespace {

bool Prepare() {
    static std::string folder;
    char pattern[] = "/tmp/tobble-fuzz-nplay-XXXXXX";
    if (!::mkdtemp(pattern) || ::chdir(pattern) != 0 || ::mkdir("profile", 0777) != 0) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Prepare();
    (void)ready;
    FILE* file = std::fopen("profile/nplay.dat", "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    const tb::string name = tb::ReadCurrentProfile();
    if (name.empty()) return 0;
    if (!tb::IsValidProfileName(name) || tb::SavePath(name, 0).empty()) __builtin_trap();
    if (!tb::WriteCurrentProfile(name) || !(tb::ReadCurrentProfile() == name)) __builtin_trap();
    return 0;
}
