/*
 * Writes the generator's output under a host root by game path. HostPath turns a
 * backslash-separated game path into a host path and folds folder names without regard to case, so
 * each folder keeps the spelling it was first seen with. Write stops the run on a repeated path
 * (compared upper-cased) and records each file's size and the running total. Fail ends the process
 * on every error.
 */
#include "datagen/Output.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tb::datagen {

void Fail(const std::string& message) {
    std::fprintf(stderr, "tobble_datagen: %s\n", message.c_str());
    std::exit(1);
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

// The game resolves paths without regard to case ("Data", "data" and "DATA" are one folder), so
// every folder is created once, with the spelling it was first written with.
std::string Output::HostPath(const std::string& gamePath) {
    std::string result = m_root, key;
    size_t start = 0;
    while (true) {
        size_t sep = gamePath.find('\\', start);
        std::string part = gamePath.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        // The last part, the file name, is not looked up and keeps its own spelling: after
        // "Data\\Art" is mapped, "DATA\\ART\\x.tga" gives root/Data/Art/x.tga.
        if (sep == std::string::npos) return result + "/" + part;
        key += Upper(part) + "/";
        auto it = m_folders.find(key);
        if (it == m_folders.end()) it = m_folders.emplace(key, result + "/" + part).first;
        result = it->second;
        start = sep + 1;
    }
}

void Output::MakeFolder(const std::string& gamePath) {
    std::error_code ec;
    // The appended "\\." makes the last folder a path component too, so it is registered in
    // m_folders like its parents.
    std::filesystem::create_directories(HostPath(gamePath + "\\."), ec);
    if (ec) Fail("cannot create folder " + gamePath);
}

void Output::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    std::string key = Upper(gamePath);
    if (m_files.count(key)) Fail("file written twice: " + gamePath);
    std::filesystem::path host(HostPath(gamePath));
    std::error_code ec;
    std::filesystem::create_directories(host.parent_path(), ec);
    FILE* f = std::fopen(host.c_str(), "wb");
    if (!f) Fail("cannot write " + gamePath);
    // An empty vector writes nothing, leaving a zero-byte file.
    size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
    if (std::fclose(f) != 0 || n != bytes.size()) Fail("cannot write " + gamePath);
    m_files[key] = bytes.size();
    m_totalBytes += bytes.size();
}

void Output::WriteText(const std::string& gamePath, const std::string& text) {
    Write(gamePath, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Output::Exists(const std::string& gamePath) const { return m_files.count(Upper(gamePath)) != 0; }

} // namespace tb::datagen
