/*
 * Collects poll entries in one array and hands them to ppoll, so an index from add stays good
 * until the set is cleared.
 */
#include "PollSet.h"

#include <cerrno>
#include <ctime>

namespace platform {

size_t PollSet::add(int descriptor, short events) {
    entries_.push_back(pollfd{descriptor, events, 0});
    return entries_.size() - 1;
}

bool PollSet::wait(std::chrono::microseconds timeout) {
    const long long micros = timeout.count() < 0 ? 0 : timeout.count();
    // 1500000 microseconds become 1 second and 500000000 nanoseconds; a negative timeout has
    // become 0 and only looks.
    const timespec limit{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000};
    // Zeroed first, so that a wait cut short by a signal reports nothing as ready.
    for (pollfd& entry : entries_) entry.revents = 0;
    if (::ppoll(entries_.data(), entries_.size(), &limit, nullptr) >= 0) return true;
    return errno == EINTR;
}

} // namespace platform
