#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "platform/CodePage.h"

namespace tb::fs {
namespace {

Folders g_folders;

bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsHostDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The name of a disk entry in the game's bytes: UTF-8 names the code page can hold are converted,
// anything else (names from older versions, characters outside the page) keeps its bytes.
std::string GameName(const char* diskName) {
    std::string converted;
    if (codepage::Utf8ToCp1252Exact(diskName, converted)) return converted;
    return diskName;
}

bool SameCaseless(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (codepage::Cp1252Lower(uint8_t(a[i])) != codepage::Cp1252Lower(uint8_t(b[i]))) return false;
    return true;
}

std::string Folded(const std::string& name) {
    std::string folded(name);
    for (char& c : folded) c = char(codepage::Cp1252Lower(uint8_t(c)));
    return folded;
}

// Folder listings kept for the caseless lookups, which otherwise read a whole folder for every
// path whose case differs from the disk's (over a thousand times before the title). A listing maps
// each name folded to lower case (in the game's bytes) to the first entry with that name in the
// order the file system lists them. It is used again only while the folder is the same one with
// the same modification time, so entries added, removed or renamed by anyone show up; a folder
// changed within the last moments is not kept, as its time may not move again for a change in the
// same clock tick; and every change made through this layer drops all listings.
struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    std::unordered_map<std::string, std::string> byFolded;
};

std::mutex g_listingsLock;
std::unordered_map<std::string, Listing> g_listings;

void ForgetListings() {
    std::lock_guard<std::mutex> lock(g_listingsLock);
    g_listings.clear();
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Finds an entry of folder whose name in the game's bytes equals component without regard to case.
bool FindCaseless(const std::string& folder, const std::string& component, std::string& found) {
    const std::string path = folder.empty() ? "." : folder;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const std::string key = Folded(component);
    std::lock_guard<std::mutex> lock(g_listingsLock);
    auto kept = g_listings.find(path);
    if (kept != g_listings.end() && kept->second.device == st.st_dev && kept->second.inode == st.st_ino &&
        SameTime(kept->second.modified, st.st_mtim)) {
        const auto entry = kept->second.byFolded.find(key);
        if (entry == kept->second.byFolded.end()) return false;
        found = entry->second;
        return true;
    }
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    Listing listing;
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.modified = st.st_mtim;
    while (dirent* entry = ::readdir(dir)) listing.byFolded.emplace(Folded(GameName(entry->d_name)), entry->d_name);
    ::closedir(dir);
    const auto entry = listing.byFolded.find(key);
    const bool ok = entry != listing.byFolded.end();
    if (ok) found = entry->second;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const double age = double(now.tv_sec - st.st_mtim.tv_sec) + double(now.tv_nsec - st.st_mtim.tv_nsec) * 1e-9;
    if (age > 0.1) g_listings[path] = std::move(listing);
    else g_listings.erase(path);
    return ok;
}

// folder joined with the disk entry for one component in the game's bytes: its UTF-8 name, the raw
// bytes, or a caseless match. Sets found to false (and keeps the UTF-8 name) when there is none.
std::string ResolveComponent(const std::string& folder, const std::string& component, bool& found) {
    const std::string utf8 = codepage::Cp1252ToUtf8(component);
    std::string candidate = Join(folder, utf8);
    found = true;
    if (component == "." || component == ".." || PathExists(candidate)) return candidate;
    if (utf8 != component && PathExists(Join(folder, component))) return Join(folder, component);
    std::string name;
    if (FindCaseless(folder, component, name)) return Join(folder, name);
    found = false;
    return candidate;
}

template <typename Visit>
void ForEachComponent(const std::string& path, Visit visit) {
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        if (slash > pos) visit(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
}

// The host path of a game path (already with "/") below root; an absolute path ignores root.
std::string Resolve(const std::string& root, const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    const std::string base = absolute ? "/" : root;
    const size_t start = absolute ? path.find_first_not_of('/') : 0;
    const std::string rel = start == std::string::npos ? std::string() : path.substr(start);
    if (rel.empty()) return base;
    // Most paths exist exactly as written.
    const std::string direct = Join(base, codepage::Cp1252ToUtf8(rel));
    if (PathExists(direct)) return direct;
    // Once a component is missing, the rest is kept as written.
    std::string result = base;
    bool resolving = true;
    ForEachComponent(rel, [&](const std::string& component) {
        if (resolving) result = ResolveComponent(result, component, resolving);
        else result = Join(result, codepage::Cp1252ToUtf8(component));
    });
    return result;
}

std::string Normalise(const char* gamePath) {
    std::string path(gamePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

const std::string& PlayerRoot() { return g_folders.player.empty() ? g_folders.game : g_folders.player; }

// Two folders to look in: a separate player folder is set.
bool Overlaid() { return !g_folders.player.empty() && g_folders.player != g_folders.game; }

std::string ReadPath(const char* gamePath) {
    if (!gamePath) return std::string();
    const std::string path = Normalise(gamePath);
    if (IsAbsolute(path)) return Resolve(std::string(), path);
    const std::string player = Resolve(PlayerRoot(), path);
    if (!Overlaid() || PathExists(player)) return player;
    const std::string game = Resolve(g_folders.game, path);
    return PathExists(game) ? game : player;
}

// Makes, in the player folder, the folders on the way to path that the game folder has and the
// player folder lacks, named as the game folder names them.
void MirrorParentFolders(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return;
    const std::string parent = path.substr(0, slash);
    if (IsHostDirectory(Resolve(PlayerRoot(), parent))) return;
    if (!IsHostDirectory(Resolve(g_folders.game, parent))) return;
    std::string gameDir = g_folders.game;
    std::string playerDir = PlayerRoot();
    bool ok = true;
    ForEachComponent(parent, [&](const std::string& component) {
        if (!ok) return;
        bool found = false;
        gameDir = ResolveComponent(gameDir, component, found);
        const std::string name = gameDir.substr(gameDir.find_last_of('/') + 1);
        std::string next = ResolveComponent(playerDir, component, found);
        if (!found || !IsHostDirectory(next)) {
            next = Join(playerDir, name);
            if (::mkdir(next.c_str(), 0777) != 0 && errno != EEXIST) ok = false;
            ForgetListings();
        }
        playerDir = next;
    });
}

// Where a write of gamePath goes; empty when nothing may be written.
std::string WritePath(const char* gamePath) {
    if (!gamePath || !*gamePath || !g_folders.playerWritable) return std::string();
    const std::string path = Normalise(gamePath);
    if (IsAbsolute(path)) return Resolve(std::string(), path);
    if (Overlaid()) MirrorParentFolders(path);
    return Resolve(PlayerRoot(), path);
}

bool ListHost(const std::string& folder, std::vector<DirEntry>& out) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        DirEntry e;
        e.name = GameName(entry->d_name);
        struct stat st;
        if (::lstat(Join(folder, entry->d_name).c_str(), &st) == 0) {
            e.isDirectory = S_ISDIR(st.st_mode);
            e.readOnly = (st.st_mode & S_IWUSR) == 0;
        }
        e.hidden = entry->d_name[0] == '.';
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    return true;
}

} // namespace

void SetFolders(const Folders& folders) { g_folders = folders; }

const Folders& CurrentFolders() { return g_folders; }

std::string HostPath(const char* gamePath) { return ReadPath(gamePath); }

std::string PlayerHostPath(const char* gamePath) {
    if (!gamePath || !*gamePath || !g_folders.playerWritable) return std::string();
    const std::string path = Normalise(gamePath);
    return Resolve(IsAbsolute(path) ? std::string() : PlayerRoot(), path);
}

FILE* OpenFile(const char* gamePath, const char* mode) {
    if (!gamePath || !*gamePath || !mode) return nullptr;
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    const std::string path = writes ? WritePath(gamePath) : ReadPath(gamePath);
    if (path.empty()) return nullptr;
    FILE* f = std::fopen(path.c_str(), mode);
    if (writes) ForgetListings();
    return f;
}

bool ReadWholeFile(const char* gamePath, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    FILE* f = OpenFile(gamePath, "rb");
    if (!f) return false;
    struct stat st;
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > maxBytes) {
        std::fclose(f);
        return false;
    }
    out.resize(size_t(st.st_size));
    const size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    std::fclose(f);
    out.resize(got);
    return true;
}

bool Exists(const char* gamePath) { return gamePath && *gamePath && PathExists(ReadPath(gamePath)); }

bool IsDirectory(const char* gamePath) { return gamePath && *gamePath && IsHostDirectory(ReadPath(gamePath)); }

bool ListDirectory(const char* gamePath, std::vector<DirEntry>& out) {
    out.clear();
    const std::string path = Normalise(gamePath ? gamePath : "");
    if (IsAbsolute(path) || !Overlaid()) return ListHost(ReadPath(path.c_str()), out);
    const bool player = ListHost(Resolve(PlayerRoot(), path), out);
    std::vector<DirEntry> game;
    const bool shipped = ListHost(Resolve(g_folders.game, path), game);
    const size_t playerCount = out.size();
    for (DirEntry& e : game) {
        bool hidden = false;
        for (size_t i = 0; i < playerCount && !hidden; ++i) hidden = SameCaseless(out[i].name, e.name);
        if (!hidden) out.push_back(std::move(e));
    }
    return player || shipped;
}

bool MakeDirectory(const char* gamePath) {
    const std::string path = WritePath(gamePath);
    if (path.empty()) return false;
    const bool made = ::mkdir(path.c_str(), 0777) == 0;
    const int error = errno;
    ForgetListings();
    return made || (error == EEXIST && IsHostDirectory(path));
}

bool RemoveFile(const char* gamePath) {
    const std::string path = PlayerHostPath(gamePath);
    const bool removed = !path.empty() && ::unlink(path.c_str()) == 0;
    ForgetListings();
    return removed;
}

bool RemoveDirectory(const char* gamePath) {
    const std::string path = PlayerHostPath(gamePath);
    const bool removed = !path.empty() && ::rmdir(path.c_str()) == 0;
    ForgetListings();
    return removed;
}

bool RenamePath(const char* fromGamePath, const char* toGamePath) {
    const std::string from = PlayerHostPath(fromGamePath);
    if (from.empty() || !PathExists(from)) return false;
    const std::string to = WritePath(toGamePath);
    const bool renamed = !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
    ForgetListings();
    return renamed;
}

namespace {

void RemoveTreeHost(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return;
    if (!S_ISDIR(st.st_mode)) {
        ::unlink(path.c_str());
        return;
    }
    // A folder must be writable and searchable before its entries can go.
    ::chmod(path.c_str(), (st.st_mode & 07777) | S_IRWXU);
    if (DIR* dir = ::opendir(path.c_str())) {
        std::vector<std::string> names;
        while (dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(dir);
        for (const std::string& name : names) RemoveTreeHost(Join(path, name));
    }
    ::rmdir(path.c_str());
}

} // namespace

bool RemoveTree(const char* gamePath) {
    const std::string path = PlayerHostPath(gamePath);
    struct stat st;
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    RemoveTreeHost(path);
    ForgetListings();
    return !PathExists(path);
}

namespace {

WriteFault g_writeFault = WriteFault::None;

// True for "<name>.tmp<digits>" (the temporaries WriteFileAtomic makes for name).
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string prefix = name + ".tmp";
    if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return entry.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// Removes the temporaries of target whose writing process is gone (killed mid-write), and makes the
// rename durable by syncing the folder.
void TidyFolderAfterWrite(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<std::string> stale;
        while (dirent* entry = ::readdir(dir)) {
            if (!IsTemporaryOf(entry->d_name, name)) continue;
            const long pid = std::strtol(entry->d_name + name.size() + 4, nullptr, 10);
            if (pid > 0 && pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                stale.emplace_back(entry->d_name);
        }
        ::closedir(dir);
        for (const std::string& entry : stale) ::unlink(Join(folder, entry).c_str());
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

void SetWriteFault(WriteFault fault) { g_writeFault = fault; }
WriteFault CurrentWriteFault() { return g_writeFault; }

bool WriteFileAtomic(const char* gamePath, const void* data, size_t size) {
    if (!gamePath || !*gamePath) return false;
    if (g_writeFault == WriteFault::ReadOnly) {
        errno = EROFS;
        return false;
    }
    const std::string target = WritePath(gamePath);
    if (target.empty()) return false;
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    // A simulated full disk takes half of the bytes, then refuses the rest.
    const bool diskFull = g_writeFault == WriteFault::DiskFull;
    const size_t room = diskFull ? size / 2 : size;
    size_t done = 0;
    bool ok = true;
    while (done < room) {
        const ssize_t n = ::write(fd, bytes + done, room - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += size_t(n);
    }
    if (ok && diskFull) {
        errno = ENOSPC;
        ok = false;
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        const int error = errno;
        ::unlink(temp.c_str());
        ForgetListings();
        errno = error;
        return false;
    }
    TidyFolderAfterWrite(target);
    ForgetListings();
    return true;
}

} // namespace tb::fs
