/*
 * Wraps the system calls of one non-blocking socket and leaves waiting and retrying to the caller.
 * A connection goes through open, connectTo and, when that is still in progress, a wait for
 * writability followed by pendingError. A descriptor of -1 marks an object without a socket.
 */
#include "TcpSocket.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool TcpSocket::open() {
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    return fd_ >= 0;
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // Without this test, a move onto itself would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void TcpSocket::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void TcpSocket::abort() {
    if (fd_ < 0) return;
    // Lingering switched on with a time of 0 makes close discard unsent data and send a reset.
    const linger resetAtClose{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &resetAtClose, sizeof(resetAtClose));
    close();
}

TcpSocket::ConnectStart TcpSocket::connectTo(const sockaddr_in& address) {
    if (fd_ < 0) return ConnectStart::Failed;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        return ConnectStart::Connected;
    }
    // An interrupted connect goes on in the background just like one in progress, so both are
    // waited for in the same way.
    return errno == EINPROGRESS || errno == EINTR ? ConnectStart::InProgress : ConnectStart::Failed;
}

// Reading SO_ERROR also clears it, so a second call can give 0 after a failed connect.
int TcpSocket::pendingError() const {
    int error = 0;
    socklen_t size = sizeof(error);
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

ssize_t TcpSocket::sendSome(const void* bytes, size_t size) {
    if (fd_ < 0) {
        // No system call runs on this path, so errno is set by hand.
        errno = EBADF;
        return -1;
    }
    return ::send(fd_, bytes, size, MSG_NOSIGNAL);
}

ssize_t TcpSocket::receiveSome(void* buffer, size_t size) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    return ::recv(fd_, buffer, size, 0);
}

bool TcpSocket::shutdownSending() {
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return ::shutdown(fd_, SHUT_WR) == 0;
}

std::optional<size_t> TcpSocket::unacknowledgedBytes() const {
    int count = 0;
    if (fd_ < 0 || ::ioctl(fd_, SIOCOUTQ, &count) != 0 || count < 0) return std::nullopt;
    return static_cast<size_t>(count);
}

bool TcpSocket::isTemporaryError(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace platform
