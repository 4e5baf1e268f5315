#pragma once

#include "TcpStream.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>

namespace platform {

// A connected TCP socket that one thread reads while others write to it,
// held through a shared pointer by everyone who may still answer on it.
// Sends are serialised and each is bounded in time; shutting it down wakes a
// waiting receive and makes every later call fail. The descriptor closes
// only when the last owner lets go, so a late answer never reaches a
// socket that the system has given to another connection.
class SharedTcpConnection {
public:
    SharedTcpConnection(int fd, std::chrono::milliseconds sendTimeout);
    SharedTcpConnection(const SharedTcpConnection&) = delete;
    SharedTcpConnection& operator=(const SharedTcpConnection&) = delete;

    // Waits for bytes: their count, 0 when the peer closed (or the
    // connection was shut down), -1 on an error.
    ssize_t receiveSome(void* buffer, size_t size);
    // Fills the buffer; false when the peer closed or an error came first.
    bool receiveExactly(void* buffer, size_t size);
    // Sends every byte within the send time; a send that fails or runs out
    // of time shuts the connection down and answers false.
    bool sendAll(const void* bytes, size_t size);
    void shutdown();
    bool isShutDown() const { return shutDown_; }

private:
    TcpStream stream_;
    const std::chrono::milliseconds sendTimeout_;
    std::mutex sendMutex_;
    std::atomic<bool> shutDown_{false};
};

} // namespace platform
