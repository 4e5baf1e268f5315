#pragma once

#include <chrono>
#include <cstddef>
#include <poll.h>
#include <vector>

namespace platform {

// The descriptors one thread waits on together, filled anew before each
// wait: a descriptor is added with what to wait for and read back by the
// index it was given.
class PollSet {
public:
    void clear() { entries_.clear(); }
    // What to wait for is a mask of POLLIN and POLLOUT; errors and hang-ups
    // are always reported.
    size_t add(int descriptor, short events);
    // Waits until one descriptor is ready or the time is up. False when the
    // wait failed for another reason than a signal.
    bool wait(std::chrono::microseconds timeout);
    // What the last wait reported for the entry.
    short ready(size_t index) const { return entries_[index].revents; }

private:
    std::vector<pollfd> entries_;
};

} // namespace platform
