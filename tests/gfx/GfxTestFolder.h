// A scratch game folder for graphics tests: made in the system temp folder, entered, removed after.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tb::testing_gfx {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* tag) : m_old(std::filesystem::current_path()) {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() / (std::string("tobble-") + tag + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path / "Log");
        std::filesystem::current_path(m_path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::current_path(m_old, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Writes a file at a host path relative to the folder.
    static void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::path p(name);
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Everything the error log holds (all days), for checking messages.
    std::string LogText() const {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(m_path / "Log")) {
            std::ifstream in(entry.path(), std::ios::binary);
            text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return text;
    }

private:
    std::filesystem::path m_old;
    std::filesystem::path m_path;
};

} // namespace tb::testing_gfx
