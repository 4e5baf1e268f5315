/*
 * Shares one stream between a reader and several senders, with an atomic flag that turns later
 * calls away.
 */
#include "SharedTcpConnection.h"

namespace platform {

SharedTcpConnection::SharedTcpConnection(int fd, std::chrono::milliseconds sendTimeout) : sendTimeout_(sendTimeout) {
    stream_.adopt(fd);
}

ssize_t SharedTcpConnection::receiveSome(void* buffer, size_t size) {
    if (shutDown_) return 0;
    return stream_.receiveSome(buffer, size);
}

bool SharedTcpConnection::receiveExactly(void* buffer, size_t size) {
    auto* next = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t received = receiveSome(next, size);
        if (received <= 0) return false;
        next += received;
        size -= static_cast<size_t>(received);
    }
    return true;
}

bool SharedTcpConnection::sendAll(const void* bytes, size_t size) {
    std::lock_guard<std::mutex> lock(sendMutex_);
    // Read under the lock, so a sender that queued behind a failed one sends nothing.
    if (shutDown_) return false;
    if (stream_.sendAllWithin(bytes, size, sendTimeout_)) return true;
    // Part of the message may be out already, and a further send would reach the peer in the
    // middle of it.
    shutdown();
    return false;
}

// Takes no lock, as sendAll calls it while holding the mutex.
void SharedTcpConnection::shutdown() {
    shutDown_ = true;
    stream_.shutdown();
}

} // namespace platform
