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

static std::string HostPath(const std::string& root, const std::string& gamePath) {
    std::string p = gamePath;
    for (char& c : p)
        if (c == '\\') c = '/';
    return root + "/" + p;
}

void Output::MakeFolder(const std::string& gamePath) {
    std::error_code ec;
    std::filesystem::create_directories(HostPath(m_root, gamePath), ec);
    if (ec) Fail("cannot create folder " + gamePath);
}

void Output::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes) {
    std::string key = Upper(gamePath);
    if (m_files.count(key)) Fail("file written twice: " + gamePath);
    std::filesystem::path host(HostPath(m_root, gamePath));
    std::error_code ec;
    std::filesystem::create_directories(host.parent_path(), ec);
    FILE* f = std::fopen(host.c_str(), "wb");
    if (!f) Fail("cannot write " + gamePath);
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
