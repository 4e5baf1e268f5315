/*
 * Holds free functions with their data in a first-in, first-out queue, to be run in full or until
 * a deadline.
 */
#include "DeferredFrees.h"

#include <deque>
#include <utility>

namespace deferredfrees {

namespace {

std::deque<std::pair<Free, void*>> queue;

void runFirst() {
    const auto [free, data] = queue.front();
    // Popped before the call, so a free may itself put another.
    queue.pop_front();
    free(data);
}

} // namespace

void put(Free free, void* data) { queue.emplace_back(free, data); }

void runUntil(std::chrono::steady_clock::time_point deadline) {
    if (queue.empty()) return;
    do {
        runFirst();
    } while (!queue.empty() && std::chrono::steady_clock::now() < deadline);
}

void runAll() {
    while (!queue.empty()) runFirst();
}

std::size_t pendingCount() { return queue.size(); }

} // namespace deferredfrees
