#pragma once

namespace platform {

// Wakes a thread that waits on descriptors from another thread: signals
// are counted until the waiting thread clears them, so none is lost between
// its last look at its work and its wait.
class WakeupSignal {
public:
    WakeupSignal();
    ~WakeupSignal();
    WakeupSignal(const WakeupSignal&) = delete;
    WakeupSignal& operator=(const WakeupSignal&) = delete;

    // Any thread: makes the descriptor readable.
    void signal();
    // The waiting thread, before it looks at its work: makes it unreadable.
    void clear();
    // Readable while a signal waits; -1 when the system gave none, in which
    // case the waiting thread only wakes at the end of its waits.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace platform
