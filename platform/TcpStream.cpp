/*
 * Sends and receives on one blocking socket, looping over partial sends and interrupted calls. A
 * send that fails may have passed on part of its bytes, and the caller is not told how many.
 */
#include "TcpStream.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace platform {

void TcpStream::adopt(int fd) {
    close();
    fd_ = fd;
}

void TcpStream::setSendTimeout(std::chrono::milliseconds timeout) {
    if (fd_ < 0) return;
    // 2500 milliseconds become 2 seconds and 500000 microseconds.
    const timeval value{static_cast<time_t>(timeout.count() / 1000),
                        static_cast<suseconds_t>((timeout.count() % 1000) * 1000)};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof(value));
}

ssize_t TcpStream::receiveSome(void* buffer, size_t size) {
    if (fd_ < 0) return -1;
    ssize_t received;
    do {
        received = ::recv(fd_, buffer, size, 0);
    } while (received < 0 && errno == EINTR);
    return received;
}

bool TcpStream::sendAll(const void* bytes, size_t size) {
    if (fd_ < 0) return false;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t sent = ::send(fd_, next, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        // A send timeout that runs out before a byte is taken shows as EAGAIN and ends here.
        if (sent <= 0) return false;
        next += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool TcpStream::sendAllWithin(const void* bytes, size_t size, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    if (fd_ < 0) return false;
    // One deadline covers all rounds: with a limit of 1000 ms, a first round of 700 ms leaves 300
    // for the rest.
    const Clock::time_point deadline = Clock::now() + limit;
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{fd_, POLLOUT, 0};
        // Less than a whole millisecond left counts as out of time; a negative value given to poll
        // would make it wait without end.
        const int ready = left.count() > 0 ? ::poll(&entry, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // The socket blocks and POLLOUT promises room for some bytes only, so a plain send could
        // wait past the deadline.
        const ssize_t sent = ::send(fd_, next, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (sent <= 0) return false;
        next += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

void TcpStream::shutdown() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void TcpStream::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
