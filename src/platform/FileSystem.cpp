#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool WriteFileAtomic(const char* gamePath, const void* data, size_t size) {
    if (!gamePath || !*gamePath) return false;
    const std::string target = HostPath(gamePath);
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    bool ok = true;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace tb::fs
