// Single-instance guard: an exclusive lock on a file in the player folder, held while the game runs.
#pragma once

namespace tb {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock; false when another copy holds it.
    bool Acquire(const char* gamePath = "tobble.lock");
    void Release();

private:
    int m_fd = -1;
};

} // namespace tb
