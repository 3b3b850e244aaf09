// Game-folder output of the data generator: writes files by game path ("Data\Sound\x.wav") under
// the output root, keeps the list of everything written, and remembers picture sizes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tb::datagen {

class Output {
public:
    explicit Output(std::string root) : m_root(std::move(root)) {}

    // Writes the bytes to root + gamePath ("\" becomes "/"), creating folders. Aborts the
    // generator on an I/O failure: a half-written game folder is worse than none.
    void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes);
    void WriteText(const std::string& gamePath, const std::string& text);
    void MakeFolder(const std::string& gamePath);
    bool Exists(const std::string& gamePath) const;

    const std::string& Root() const { return m_root; }
    size_t FileCount() const { return m_files.size(); }
    uint64_t TotalBytes() const { return m_totalBytes; }

private:
    std::string HostPath(const std::string& gamePath);

    std::string m_root;
    std::map<std::string, std::string> m_folders; // upper-cased folder path -> host folder
    std::map<std::string, size_t> m_files; // upper-cased game path -> size
    uint64_t m_totalBytes = 0;
};

// Stops the generator with a message; used for every validation failure.
[[noreturn]] void Fail(const std::string& message);

std::string Upper(std::string s);

} // namespace tb::datagen
