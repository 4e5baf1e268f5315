/*
 * Opens a loopback listener in steps: resolve the numeric address, bind the first result that
 * works, then listen. The functions share one descriptor, where -1 means closed, and those that
 * report a cause through errno keep it intact across their cleanup calls.
 */
#include "TcpListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr uint32_t highestPort = 65535;

// Binds a new socket to the first address that takes one.
TcpListener::OpenResult bindFirst(const addrinfo* addresses, int& fd) {
    for (const addrinfo* address = addresses; address; address = address->ai_next) {
        const int candidate = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, 0);
        if (candidate < 0) continue;
        const int on = 1;
        // Lets the port be bound again while connections of an earlier listener still linger in
        // TIME_WAIT.
        if (::setsockopt(candidate, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0) {
            ::close(candidate);
            return TcpListener::OpenResult::OptionFailed;
        }
        if (::bind(candidate, address->ai_addr, address->ai_addrlen) == 0) {
            fd = candidate;
            return TcpListener::OpenResult::Listening;
        }
        // The close may overwrite errno, which has to carry the bind error out to the caller of
        // open.
        const int cause = errno;
        ::close(candidate);
        errno = cause;
    }
    return TcpListener::OpenResult::BindFailed;
}

} // namespace

TcpListener::OpenResult TcpListener::open(uint32_t port, std::string& resolveError) {
    close();
    if (port > highestPort) {
        resolveError = ::gai_strerror(EAI_SERVICE);
        return OpenResult::ResolveFailed;
    }
    addrinfo hints{};
    // The numeric flags keep the resolver from looking up names, and AF_INET limits the results to
    // the sockaddr_in that port and address read back.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const int error = ::getaddrinfo("127.0.0.1", std::to_string(port).c_str(), &hints, &addresses);
    if (error != 0) {
        resolveError = ::gai_strerror(error);
        return OpenResult::ResolveFailed;
    }
    const OpenResult result = bindFirst(addresses, fd_);
    // Saved again, as freeing the list may change errno too.
    const int cause = errno;
    ::freeaddrinfo(addresses);
    errno = cause;
    if (result == OpenResult::Listening && ::listen(fd_, 1) != 0) {
        close();
        return OpenResult::BindFailed;
    }
    return result;
}

// Asks the socket itself, so after opening with port 0 this gives the port the system chose,
// turned from network to host byte order.
uint16_t TcpListener::port() const {
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

std::string TcpListener::address() const {
    sockaddr_in bound{};
    socklen_t size = sizeof(bound);
    char dotted[INET_ADDRSTRLEN] = {};
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &size) != 0) return std::string();
    return ::inet_ntop(AF_INET, &bound.sin_addr, dotted, sizeof(dotted)) ? std::string(dotted) : std::string();
}

int TcpListener::accept() {
    int client;
    do {
        client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    } while (client < 0 && errno == EINTR);
    return client;
}

// Leaves fd_ as it is, so the descriptor number cannot go to another file while a thread still
// sits in accept.
void TcpListener::shutdown() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

void TcpListener::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
