// Test support: every entry below a folder with a digest of its bytes, to show a folder was left
// exactly as it was (nothing added, removed or changed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace tb::test {

inline std::map<std::string, uint64_t> FolderSnapshot(const std::filesystem::path& root) {
    std::map<std::string, uint64_t> entries;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        uint64_t digest = 1469598103934665603ull; // FNV-1a
        if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            char buffer[65536];
            while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
                for (std::streamsize i = 0; i < in.gcount(); ++i)
                    digest = (digest ^ uint8_t(buffer[i])) * 1099511628211ull;
        } else {
            digest = 0; // a folder
        }
        entries[it->path().lexically_relative(root).string()] = digest;
    }
    return entries;
}

} // namespace tb::test
