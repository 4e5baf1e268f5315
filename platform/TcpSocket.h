#pragma once

#include <cstddef>
#include <optional>
#include <netinet/in.h>
#include <sys/types.h>

namespace platform {

// One non-blocking IPv4 TCP client socket. The object owns the descriptor
// and closes it when it goes; every call is a single system call that never
// waits; a PollSet waits for several.
class TcpSocket {
public:
    enum class ConnectStart { Connected, InProgress, Failed };

    TcpSocket() = default;
    ~TcpSocket() { close(); }
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;
    // The descriptor moves with the object; the one moved from holds none.
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;

    // Replaces any socket held by a new non-blocking one; false when the
    // system refuses one (the object then holds none).
    bool open();
    // Closes the descriptor. Input the program has not read makes the system
    // reset the connection and drop what it had not sent yet.
    void close();
    // Closes with a reset: the peer learns that the stream was cut.
    void abort();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }

    ConnectStart connectTo(const sockaddr_in& address);
    // The error a finished non-blocking connect left (SO_ERROR); 0 when it
    // succeeded.
    int pendingError() const;

    // Bytes sent, or -1 with errno set. Never raises SIGPIPE.
    ssize_t sendSome(const void* bytes, size_t size);
    // Bytes received, 0 when the peer closed, or -1 with errno set.
    ssize_t receiveSome(void* buffer, size_t size);
    // Ends the sending side: the peer reads an orderly end of the stream
    // after the bytes already sent. False on failure, with errno set.
    bool shutdownSending();
    // The bytes sent that the peer has not acknowledged yet (the end of the
    // stream counts one once sent); nothing when the system cannot tell.
    std::optional<size_t> unacknowledgedBytes() const;

    // True for the errno values that only mean "not now, try again".
    static bool isTemporaryError(int error);

private:
    int fd_ = -1;
};

} // namespace platform
