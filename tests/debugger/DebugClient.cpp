/*
 * Keeps one loopback TCP connection in fd_, where -1 stands for not connected. Sending loops until
 * the kernel has taken all bytes, and the line and duration reads both go through receive, whose
 * deadline bounds them.
 */
#include "DebugClient.h"

#include <arpa/inet.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

DebugClient::DebugClient(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // A failed connect does not throw; it puts fd_ back to -1, which isConnected() reports.
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) close();
}

void DebugClient::send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t sent = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) throw std::runtime_error("client send");
        done += static_cast<size_t>(sent);
    }
}

std::string DebugClient::receive(size_t count, std::chrono::milliseconds timeout) {
    std::string bytes;
    // The deadline is fixed once, so a peer that trickles bytes cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        char chunk[4096];
        // Capped at the bytes still wanted, so later ones stay in the socket for the next call.
        const ssize_t got = ::recv(fd_, chunk, std::min(sizeof(chunk), count - bytes.size()), 0);
        if (got <= 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

std::string DebugClient::receiveLine(std::chrono::milliseconds timeout) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Reading single bytes leaves what follows the newline unread. An empty line and a timeout
        // both return "".
        const std::string next = receive(1, left);
        if (next.empty() || next == "\n") break;
        line += next;
    }
    return line;
}

// The count is out of reach, so the timeout or the peer's close ends the read.
std::string DebugClient::receiveFor(std::chrono::milliseconds duration) { return receive(SIZE_MAX / 2, duration); }

void DebugClient::reset() {
    if (fd_ < 0) return;
    // Lingering for zero seconds makes close drop unsent data and send a reset.
    const linger immediate{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &immediate, sizeof(immediate));
    close();
}

void DebugClient::close() {
    if (fd_ < 0) return;
    ::close(fd_);
    // Makes a second close, such as the destructor's, do nothing.
    fd_ = -1;
}
