#include "WakeupSignal.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

WakeupSignal::WakeupSignal() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeupSignal::~WakeupSignal() {
    if (fd_ >= 0) ::close(fd_);
}

void WakeupSignal::signal() {
    if (fd_ < 0) return;
    const uint64_t one = 1;
    // A full counter is readable already: a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof(one));
}

void WakeupSignal::clear() {
    if (fd_ < 0) return;
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = ::read(fd_, &count, sizeof(count));
}

} // namespace platform
