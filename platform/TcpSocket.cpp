#include "TcpSocket.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

bool TcpSocket::open() {
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    return fd_ >= 0;
}

void TcpSocket::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

TcpSocket::ConnectStart TcpSocket::connectTo(const sockaddr_in& address) {
    if (fd_ < 0) return ConnectStart::Failed;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        return ConnectStart::Connected;
    }
    return errno == EINPROGRESS || errno == EINTR ? ConnectStart::InProgress : ConnectStart::Failed;
}

int TcpSocket::pendingError() const {
    int error = 0;
    socklen_t size = sizeof(error);
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
}

ssize_t TcpSocket::sendSome(const void* bytes, size_t size) {
    if (fd_ < 0) {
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

TcpSocket::Readiness TcpSocket::poll(long microseconds) const {
    Readiness readiness;
    if (fd_ < 0) {
        readiness.failed = true;
        return readiness;
    }
    pollfd entry{fd_, POLLIN | POLLOUT, 0};
    const timespec timeout{microseconds / 1000000, (microseconds % 1000000) * 1000};
    const int result = ::ppoll(&entry, 1, &timeout, nullptr);
    if (result < 0) {
        readiness.failed = errno != EINTR;
        return readiness;
    }
    // A read reports errors and orderly closes of a connected socket itself.
    readiness.readable = (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    readiness.writable = (entry.revents & POLLOUT) != 0;
    readiness.failed = (entry.revents & POLLNVAL) != 0;
    return readiness;
}

bool TcpSocket::isTemporaryError(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

} // namespace platform
