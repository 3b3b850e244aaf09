// A fresh working folder for a test that reads game files: created empty, entered, and removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"

namespace tb::test {

class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/tobble-script-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? made : "/tmp";
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(m_old);
        std::error_code ec;
        if (m_path != "/tmp") std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes a file by game path ("Dir\name"), creating its folders.
    static void Write(const std::string& gamePath, const std::string& bytes) {
        const size_t slash = gamePath.find_last_of('\\');
        if (slash != std::string::npos) {
            std::string folder;
            for (size_t i = 0; i <= slash; ++i) {
                if (gamePath[i] == '\\' && !folder.empty()) fs::MakeDirectory(folder.c_str());
                folder += gamePath[i];
            }
        }
        fs::WriteFileAtomic(gamePath.c_str(), bytes.data(), bytes.size());
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_old;
};

} // namespace tb::test
