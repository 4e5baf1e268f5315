#pragma once

#include <csignal>
#include <sys/resource.h>

// This process's file-size limit, lowered to `bytes` while it lives, with
// SIGXFSZ ignored so that a write past the limit fails as a write does. It
// binds every thread of the process, and every file it writes: one that
// captures the test's output too (see ChildRun).
class LoweredFileSizeLimit {
public:
    explicit LoweredFileSizeLimit(unsigned long bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~LoweredFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    LoweredFileSizeLimit(const LoweredFileSizeLimit&) = delete;
    LoweredFileSizeLimit& operator=(const LoweredFileSizeLimit&) = delete;

    bool isSet() const { return set_; }

private:
    struct rlimit saved_ {};
    bool set_ = false;
};
