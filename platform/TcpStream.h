#pragma once

#include <chrono>
#include <cstddef>
#include <sys/types.h>

namespace platform {

// One connected TCP socket used with blocking calls. The object owns the
// descriptor and closes it when it goes.
class TcpStream {
public:
    TcpStream() = default;
    ~TcpStream() { close(); }
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Takes over a connected descriptor (closing any held before).
    void adopt(int fd);
    bool isOpen() const { return fd_ >= 0; }

    // A send that cannot go on for this long fails.
    void setSendTimeout(std::chrono::milliseconds timeout);
    // Waits for bytes: their count, 0 when the peer closed, -1 on an error.
    // EINTR is retried.
    ssize_t receiveSome(void* buffer, size_t size);
    // Sends every byte (retrying EINTR, never raising SIGPIPE); false when an
    // error or the send timeout stopped it.
    bool sendAll(const void* bytes, size_t size);
    // Sends every byte within the time given for the whole (never raising
    // SIGPIPE); false when an error or the end of the time stopped it, so
    // that a peer taking its bytes slowly holds the sender no longer.
    bool sendAllWithin(const void* bytes, size_t size, std::chrono::milliseconds limit);
    // Ends both directions; a waiting receive returns 0. The descriptor stays open.
    void shutdown();
    void close();

private:
    int fd_ = -1;
};

} // namespace platform
