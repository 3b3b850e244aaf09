// Test support: a fresh temporary folder made the working directory for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tb::test {

// Copies the generated game folder for a test run, leaving out everything the game itself writes
// there (profiles, logs, settings, scores, screenshots, the lock), so that a developer who has
// played from build/game still gets the same tests. With hardLinks the files are linked instead of
// copied where the file system allows (a file must then only ever be replaced, never written in
// place). False when the copy failed.
inline bool CopyGameFolder(const std::filesystem::path& from, const std::filesystem::path& to, bool hardLinks = false) {
    namespace sfs = std::filesystem;
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return text;
    };
    std::error_code ec;
    sfs::create_directories(to, ec);
    for (auto it = sfs::recursive_directory_iterator(from, ec); !ec && it != sfs::recursive_directory_iterator();
         it.increment(ec)) {
        const sfs::path relative = it->path().lexically_relative(from);
        const std::string key = lower(relative.generic_string());
        const std::string top = lower(relative.begin()->string());
        const bool playerData = ((top == "profile" || top == "log" || top == "screenshots") && key != top) ||
                                key == "tobble.lock" || key == "double.plg" || key == "data/sound.dat" ||
                                key == "data/hscore.dat";
        if (playerData) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory()) {
            sfs::create_directories(to / relative, ec);
        } else {
            if (hardLinks) sfs::create_hard_link(it->path(), to / relative, ec);
            if (!hardLinks || ec) {
                ec.clear();
                sfs::copy_file(it->path(), to / relative, sfs::copy_options::overwrite_existing, ec);
            }
        }
        if (ec) return false;
    }
    return !ec;
}

class TempGameDir {
public:
    TempGameDir() {
        char pattern[] = "/tmp/tobble-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_path = made ? made : "/tmp";
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~TempGameDir() {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        // Make everything writable first, so read-only test folders go too.
        for (auto& entry : std::filesystem::recursive_directory_iterator(m_path, ec))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;

    const std::string& Path() const { return m_path; }

    static void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    static std::vector<unsigned char> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
    std::filesystem::path m_previous;
};

} // namespace tb::test
