#pragma once

#include <cstddef>
#include <netinet/in.h>
#include <sys/types.h>

namespace platform {

// One non-blocking IPv4 TCP client socket. The object owns the descriptor
// and closes it when it goes; every call is a single system call that never
// waits (poll waits at most the time it is given).
class TcpSocket {
public:
    enum class ConnectStart { Connected, InProgress, Failed };

    // What one poll reported.
    struct Readiness {
        bool readable = false; // data, an orderly close or an error to read
        bool writable = false;
        bool failed = false; // the socket cannot be polled
    };

    TcpSocket() = default;
    ~TcpSocket() { close(); }
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Replaces any socket held by a new non-blocking one; false when the
    // system refuses one (the object then holds none).
    bool open();
    void close();
    bool isOpen() const { return fd_ >= 0; }

    ConnectStart connectTo(const sockaddr_in& address);
    // The error a finished non-blocking connect left (SO_ERROR); 0 when it
    // succeeded.
    int pendingError() const;

    // Bytes sent, or -1 with errno set. Never raises SIGPIPE.
    ssize_t sendSome(const void* bytes, size_t size);
    // Bytes received, 0 when the peer closed, or -1 with errno set.
    ssize_t receiveSome(void* buffer, size_t size);
    // Waits up to the given time for the socket to become readable or
    // writable or to fail.
    Readiness poll(long microseconds) const;

    // True for the errno values that only mean "not now, try again".
    static bool isTemporaryError(int error);

private:
    int fd_ = -1;
};

} // namespace platform
