#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tb::fs {
namespace {

bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Finds an entry of folder whose name equals component without regard to ASCII letter case.
bool FindCaseless(const std::string& folder, const std::string& component, std::string& found) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool ok = false;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
            found = entry->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder == "/") return "/" + name;
    return folder + "/" + name;
}

} // namespace

std::string HostPath(const char* gamePath) {
    if (!gamePath) return std::string();
    std::string path(gamePath);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || PathExists(path)) return path;

    // Resolve component by component; once a component is missing, the rest is kept as written.
    std::string result = path[0] == '/' ? "/" : "";
    size_t pos = path[0] == '/' ? 1 : 0;
    bool resolving = true;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        std::string component = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (component.empty()) continue;
        std::string candidate = Join(result, component);
        if (resolving && !PathExists(candidate) && component != "." && component != "..") {
            std::string found;
            if (FindCaseless(result, component, found)) candidate = Join(result, found);
            else resolving = false;
        }
        result = candidate;
    }
    return result;
}

FILE* OpenFile(const char* gamePath, const char* mode) {
    if (!gamePath || !*gamePath) return nullptr;
    return std::fopen(HostPath(gamePath).c_str(), mode);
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

bool Exists(const char* gamePath) { return gamePath && *gamePath && PathExists(HostPath(gamePath)); }

bool IsDirectory(const char* gamePath) {
    struct stat st;
    return gamePath && *gamePath && ::stat(HostPath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ListDirectory(const char* gamePath, std::vector<DirEntry>& out) {
    out.clear();
    const std::string folder = HostPath(gamePath);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        DirEntry e;
        e.name = entry->d_name;
        struct stat st;
        if (::lstat(Join(folder, e.name).c_str(), &st) == 0) {
            e.isDirectory = S_ISDIR(st.st_mode);
            e.readOnly = (st.st_mode & S_IWUSR) == 0;
        }
        e.hidden = !e.name.empty() && e.name[0] == '.';
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    return true;
}

bool MakeDirectory(const char* gamePath) {
    if (!gamePath || !*gamePath) return false;
    const std::string path = HostPath(gamePath);
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    return errno == EEXIST && IsDirectory(gamePath);
}

bool RemoveFile(const char* gamePath) {
    return gamePath && *gamePath && ::unlink(HostPath(gamePath).c_str()) == 0;
}

bool RemoveDirectory(const char* gamePath) {
    return gamePath && *gamePath && ::rmdir(HostPath(gamePath).c_str()) == 0;
}

bool RenamePath(const char* fromGamePath, const char* toGamePath) {
    if (!fromGamePath || !toGamePath || !*fromGamePath || !*toGamePath) return false;
    return std::rename(HostPath(fromGamePath).c_str(), HostPath(toGamePath).c_str()) == 0;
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
    if (!gamePath || !*gamePath) return false;
    const std::string path = HostPath(gamePath);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    RemoveTreeHost(path);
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
    const std::string target = HostPath(gamePath);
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
        errno = error;
        return false;
    }
    TidyFolderAfterWrite(target);
    return true;
}

} // namespace tb::fs
