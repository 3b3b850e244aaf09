// Single-instance guard: an exclusive lock on a file in the player folder, held while the game runs,
// and a FIFO beside it through which a second copy asks the running one to come forward.
#pragma once

#include <string>

namespace tb {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock (or there is no player folder to lock in); false
    // when another copy holds it. The holder opens the request FIFO ("tobble.fifo" beside
    // "tobble.lock").
    bool Acquire(const char* gamePath = "tobble.lock");
    void Release();

    // After Acquire failed: asks the copy holding the lock to raise its window. True when the
    // request was delivered.
    bool SignalHolder();
    // For the holder, once per pass of the loop: true when a second copy asked since the last call
    // (never waits).
    bool TakeRaiseRequest();

private:
    int m_fd = -1;
    int m_fifo = -1;
    std::string m_fifoPath;
};

} // namespace tb
