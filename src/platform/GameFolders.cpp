#include "platform/GameFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/CodePage.h"

namespace tb {
namespace {

bool IsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramFolder() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    const std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// mkdir -p, new folders private to the player. 0 on success, else the errno of the failing step.
int MakeFolders(const std::string& path) {
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        const std::string prefix = path.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return IsFolder(path) ? 0 : ENOTDIR;
}

// 0 when a file can be made and removed in the folder, else the errno of the failing step.
int ProbeWrite(const std::string& folder) {
    const std::string probe = folder + "/.write-test-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const bool wrote = ::write(fd, "x", 1) == 1;
    const int error = wrote ? 0 : errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return error;
}

} // namespace

std::string FindGameFolder() {
    const std::string program = ProgramFolder();
    if (!program.empty() && IsFolder(program + "/../share/tobble")) return program + "/../share/tobble";
#ifdef TOBBLE_BUILD_GAME_DIR
    if (IsFolder(TOBBLE_BUILD_GAME_DIR)) return TOBBLE_BUILD_GAME_DIR;
#endif
    return std::string();
}

std::string FindPlayerFolder() {
    const std::string own = Environment("TOBBLE_PLAYER_DIR");
    if (!own.empty()) return own;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    const std::string data = Environment("XDG_DATA_HOME");
    if (!data.empty() && data[0] == '/') return data + "/tobble";
    std::string home = Environment("HOME");
    if (home.empty())
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    if (home.empty()) return std::string();
    return home + "/.local/share/tobble";
}

fs::Folders PrepareFolders(const std::string& gameFolder, const std::string& playerFolder) {
    fs::Folders folders;
    folders.game = gameFolder;
    folders.player = playerFolder;
    int error = playerFolder.empty() ? ENOENT : MakeFolders(playerFolder);
    if (error == 0) error = ProbeWrite(playerFolder);
    if (error == 0) {
        // The log and the profiles go straight into these, so they are there from the first start.
        MakeFolders(playerFolder + "/Log");
        MakeFolders(playerFolder + "/profile");
        return folders;
    }
    folders.playerWritable = false;
    folders.playerProblem = "Tobble cannot save in its player folder\n" +
                            codepage::Utf8ToCp1252(playerFolder.empty() ? "(no home folder)" : playerFolder) +
                            "\n(" + std::strerror(error) +
                            ").\n\nYou can play, but profiles, scores and settings will not be kept.";
    return folders;
}

void SetUpGameFolders() { fs::SetFolders(PrepareFolders(FindGameFolder(), FindPlayerFolder())); }

} // namespace tb
