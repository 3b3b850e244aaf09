/*
 * Keeps the profile store on disk. Each player is a folder under "profile". The current player's
 * name is a length-prefixed record in "profile\nplay.dat", and save files sit in the player's
 * folder. Save paths, creation, renaming and deletion first check the name with
 * IsValidProfileName, so a name read from disk or typed by a player does not lead outside that
 * folder. File access goes through the fs layer, and failures come back as false, 0 or an empty
 * string.
 */
#include "scenes/Profiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/FileSystem.h"
#include "util/ByteWriter.h"
#include "util/FileReader.h"
#include "util/Log.h"

namespace tb {
namespace {

constexpr const char* kProfileRoot = "profile";
constexpr const char* kCurrentProfileFile = "profile\\nplay.dat";
constexpr int32_t kMaxStoredNameLength = 4096;

} // namespace

bool IsValidProfileName(const string& name) {
    if (name.empty() || name.length() > kMaxProfileNameLength) return false;
    if (name == "." || name == "..") return false;
    for (size_t i = 0; i < name.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

string TrimProfileName(const string& name) {
    size_t first = 0;
    size_t last = name.length();
    while (first < last && name[first] == ' ') ++first;
    while (last > first && name[last - 1] == ' ') --last;
    return name.mid(first, last - first);
}

ProfileNameProblem CheckNewProfileName(const string& name) {
    if (name.empty()) return ProfileNameProblem::Empty;
    if (name.length() > kMaxProfileNameLength) return ProfileNameProblem::TooLong;
    // Checked before the character rules so a leading dot gets its own message; the folder rules
    // alone refuse only "." and "..".
    if (name[0] == '.') return ProfileNameProblem::LeadingDot;
    if (!IsValidProfileName(name)) return ProfileNameProblem::BadCharacter;
    return ProfileNameProblem::None;
}

string ProfileFolder(const string& profileName) {
    if (profileName.empty()) return string();
    return string(kProfileRoot) + "\\" + profileName;
}

string SavePath(const string& profileName, int mode) {
    // A name that could reach outside the "profile" folder never gets a saved game.
    if (!IsValidProfileName(profileName)) return string();
    const string folder = ProfileFolder(profileName);
    return folder + "\\Save" + string::FromInt(mode) + ".dat";
}

bool HasSavedGame(const string& profileName, int mode) {
    if (!IsValidProfileName(profileName)) return false;
    FILE* file = fs::OpenFile(SavePath(profileName, mode).c_str(), "rb");
    if (!file) return false;
    unsigned char bytes[4];
    const bool ok = std::fread(bytes, 1, 4, file) == 4;
    std::fclose(file);
    if (!ok) return false;
    // Little-endian int32 built byte by byte, so the result does not depend on the machine's byte
    // order. For example, bytes 02 00 00 00 read as mode 2.
    const int32_t stored = int32_t(uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                                   (uint32_t(bytes[3]) << 24));
    return stored == mode;
}

string ReadCurrentProfile() {
    FileReader reader;
    if (!reader.OpenPlain(kCurrentProfileFile)) return string();
    int32_t length = 0;
    // The length must lie in 1..4096 and fit in what is left of the file before any bytes are
    // taken.
    if (!reader.ReadI32(length) || length < 1 || length > kMaxStoredNameLength) return string();
    if (size_t(length) > reader.Remaining()) return string();
    string name(reinterpret_cast<const char*>(reader.Data() + reader.Tell()), size_t(length));
    // Only a name the game could have made: a damaged or edited file must not lead the saved games
    // out of the "profile" folder.
    return IsValidProfileName(name) ? name : string();
}

bool WriteCurrentProfile(const string& profileName) {
    if (!fs::IsDirectory(kProfileRoot)) return false;
    ByteWriter out;
    // Length first, then the bytes without a terminator: the layout ReadCurrentProfile reads.
    out.I32(int32_t(profileName.length()));
    out.Bytes(profileName.c_str(), profileName.length());
    if (!fs::WriteFileAtomic(kCurrentProfileFile, out.Data().data(), out.Size())) {
        ReportError(string("Error : Can't write file in WriteCurrentProfile : ") + kCurrentProfileFile);
        return false;
    }
    return true;
}

bool ListProfiles(std::vector<string>& names) {
    names.clear();
    std::vector<fs::DirEntry> entries;
    if (!fs::ListDirectory(kProfileRoot, entries)) {
        ReportError("Can't Find Save Data Directory");
        return false;
    }
    for (const fs::DirEntry& e : entries) {
        // Only plain folders: one marked read-only or hidden is skipped.
        if (!e.isDirectory || e.readOnly || e.hidden || e.name.empty()) continue;
        names.emplace_back(e.name);
    }
    // Case-folded order first, with exact bytes breaking ties. "Bob" and "bob" therefore always
    // sort the same way, "Bob" first, since 'B' is below 'b'.
    std::sort(names.begin(), names.end(), [](const string& a, const string& b) {
        const int folded = std::strcmp(a.Upper().c_str(), b.Upper().c_str());
        return folded != 0 ? folded < 0 : std::strcmp(a.c_str(), b.c_str()) < 0;
    });
    return !names.empty();
}

int CreateProfile(const string& name) {
    if (!IsValidProfileName(name)) return 0;
    fs::MakeDirectory(kProfileRoot);
    fs::MakeDirectory(ProfileFolder(name).c_str());
    return 1;
}

int RenameProfile(const string& oldName, const string& newName) {
    if (!IsValidProfileName(oldName) || !IsValidProfileName(newName)) return 0;
    const string from = ProfileFolder(oldName);
    const string to = ProfileFolder(newName);
    // A different name, or the same name unchanged, is renamed directly. Only a change of letter
    // case alone takes the two-step path below.
    if (oldName == newName || oldName.Upper() != newName.Upper())
        return fs::RenamePath(from.c_str(), to.c_str()) ? 1 : 0;
    // Same name in another letter case: move aside under a name no profile can have (it starts
    // with a dot), then to the new spelling.
    string aside = string(kProfileRoot) + "\\.renaming";
    // Tries ".renaming", then ".renaming0", ".renaming1" and so on until a name is free.
    for (int i = 0; fs::Exists(aside.c_str()); ++i) aside = string(kProfileRoot) + "\\.renaming" + string::FromInt(i);
    if (!fs::RenamePath(from.c_str(), aside.c_str())) return 0;
    if (fs::RenamePath(aside.c_str(), to.c_str())) return 1;
    // Put the folder back where it was so the profile is not lost.
    fs::RenamePath(aside.c_str(), from.c_str());
    return 0;
}

int DeleteProfile(const string& name) {
    if (!IsValidProfileName(name)) return 0;
    return RemoveFolder(ProfileFolder(name));
}

int RemoveFolder(const string& path) { return fs::RemoveTree(path.c_str()) ? 1 : 0; }

} // namespace tb
