/*
 * Guards against a second instance with a non-blocking flock on a file that stays on disk; the
 * open descriptor carries the lock.
 */
#include "SingleInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::string SingleInstanceLock::lockFolder() {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/tmp";
}

SingleInstanceLock::SingleInstanceLock(const std::string& name) : path_(lockFolder() + "/" + name) { lock(); }

SingleInstanceLock::~SingleInstanceLock() { release(); }

void SingleInstanceLock::lock() {
    acquired_ = true;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means that somebody else holds the lock; after another error the
        // program goes on without one.
        acquired_ = errno != EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

void SingleInstanceLock::release() {
    // Closing the descriptor gives the lock up, which is why reacquire has to open the file again.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    acquired_ = false;
}

void SingleInstanceLock::reacquire() {
    release();
    lock();
}

} // namespace platform
