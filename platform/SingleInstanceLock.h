#pragma once

#include <string>

namespace platform {

// Keeps other instances of the program out: an exclusive lock on a file
// named after the lock, in $XDG_RUNTIME_DIR (or the temporary folder). The
// lock lasts as long as the object (or the process).
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process holds the lock. When the lock file cannot
    // be opened at all, the program runs without the protection (true).
    bool acquired() const { return acquired_; }
    const std::string& path() const { return path_; }

    // Lets another process take the lock (a copy of this program started to
    // replace it); acquired() turns false.
    void release();
    // Takes the lock again after release(): acquired() tells whether it did.
    void reacquire();

    // The folder the lock files go in.
    static std::string lockFolder();

private:
    void lock();

    std::string path_;
    int fd_ = -1;
    bool acquired_ = true;
};

} // namespace platform
