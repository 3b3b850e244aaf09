#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"

namespace tb {
namespace {

std::string FifoPathFor(const std::string& lockPath) {
    const std::string suffix = ".lock";
    if (lockPath.size() > suffix.size() && lockPath.compare(lockPath.size() - suffix.size(), suffix.size(), suffix) == 0)
        return lockPath.substr(0, lockPath.size() - suffix.size()) + ".fifo";
    return lockPath + ".fifo";
}

bool IsFifo(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
}

// The holder's end of the request FIFO, made when missing; -1 when the folder cannot hold one.
int OpenRequestFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0 && errno == EEXIST) {
        struct stat st;
        // Something else under the name (a stale file): replace it.
        if (::lstat(path.c_str(), &st) == 0 && !S_ISFIFO(st.st_mode) && ::unlink(path.c_str()) == 0)
            ::mkfifo(path.c_str(), 0600);
    }
    // Read and write, so the FIFO never reads as closed while no second copy has it open.
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && !IsFifo(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire(const char* gamePath) {
    Release();
    const std::string path = fs::PlayerHostPath(gamePath);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // Without a writable player folder there is nothing to lock against; let the game run.
    if (fd < 0) return true;
    m_fifoPath = FifoPathFor(path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_fifo = OpenRequestFifo(m_fifoPath);
    return true;
}

void InstanceLock::Release() {
    if (m_fifo >= 0) {
        ::close(m_fifo);
        m_fifo = -1;
    }
    if (m_fd >= 0) {
        ::unlink(m_fifoPath.c_str());
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

bool InstanceLock::SignalHolder() {
    if (m_fd >= 0 || m_fifoPath.empty()) return false;
    // Non-blocking: with no reader (the holder is gone) the open fails instead of waiting.
    const int fd = ::open(m_fifoPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool sent = IsFifo(fd) && ::write(fd, "R", 1) == 1;
    ::close(fd);
    return sent;
}

bool InstanceLock::TakeRaiseRequest() {
    if (m_fifo < 0) return false;
    char buffer[64];
    bool asked = false;
    while (::read(m_fifo, buffer, sizeof buffer) > 0) asked = true;
    return asked;
}

} // namespace tb
