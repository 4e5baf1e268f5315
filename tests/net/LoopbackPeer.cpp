/*
 * Plays the server side of a TCP connection on loopback and builds and splits the length-prefixed
 * frames sent across it. The constructor binds and listens at once, so a client can connect before
 * accept() is called; accept() then takes it into client_, which sending and reading use until
 * closeClient() or the next accept() drops it. Reads wait in poll() against a steady-clock
 * deadline, while send() blocks until the system has taken all the bytes. framesOf() undoes
 * wireFrame(), so tests can compare payloads instead of raw bytes.
 */
#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The receive buffer is set before the socket listens (0 leaves the
// system's), as its clients take it from there.
int openBoundSocket(uint16_t* port, int receiveBufferBytes = 0) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    if (receiveBufferBytes > 0 &&
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof(receiveBufferBytes)) != 0) {
        ::close(fd);
        throw std::runtime_error("receive buffer");
    }
    // The port stays 0 in the zeroed address, so bind() picks a free one and getsockname() reads
    // back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// An end of stream or a reset counts as readable too, so the recv() that follows tells which it
// was. A timeout and a failed poll() both give false; a negative timeout would wait without limit.
bool waitReadable(int fd, std::chrono::milliseconds timeout) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

} // namespace

LoopbackPeer::LoopbackPeer() : LoopbackPeer(0) {}

LoopbackPeer::LoopbackPeer(int receiveBufferBytes) {
    listener_ = openBoundSocket(&port_, receiveBufferBytes);
    ::listen(listener_, 8);
}

LoopbackPeer::~LoopbackPeer() {
    closeClient();
    ::close(listener_);
}

bool LoopbackPeer::accept(std::chrono::milliseconds timeout) {
    // Dropped before the wait, so a timeout leaves no client rather than the old one.
    closeClient();
    if (!waitReadable(listener_, timeout)) return false;
    client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return client_ >= 0;
}

void LoopbackPeer::send(const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL
        // turns a write to a closed connection into an error instead of a SIGPIPE that would end
        // the test process.
        const ssize_t sent = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) throw std::runtime_error("peer send");
        done += static_cast<size_t>(sent);
    }
}

size_t LoopbackPeer::sendSome(const uint8_t* bytes, size_t size) {
    const ssize_t sent = ::send(client_, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    if (sent < 0) throw std::runtime_error("peer send");
    return static_cast<size_t>(sent);
}

LoopbackPeer::Bytes LoopbackPeer::receive(size_t count, std::chrono::milliseconds timeout) {
    Bytes bytes;
    // One deadline covers the whole read, so bytes trickling in do not extend the timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitReadable(client_, left)) break;
        uint8_t chunk[65536];
        // Asks for no more than is still missing; bytes past count stay in the socket for the next
        // call.
        const ssize_t got = ::recv(client_, chunk, std::min(sizeof(chunk), count - bytes.size()), 0);
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

LoopbackPeer::Bytes LoopbackPeer::receiveFor(std::chrono::milliseconds duration) {
    // A count out of reach, so the read ends with the time or with the stream.
    return receive(SIZE_MAX / 2, duration);
}

LoopbackPeer::Stream LoopbackPeer::receiveToEnd(std::chrono::milliseconds timeout, const ReadPace& pace) {
    Stream stream;
    // The chunk must be at least 1: recv() into an empty buffer returns 0, which would pass for an
    // orderly end.
    std::vector<uint8_t> buffer(pace.chunk);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitReadable(client_, left)) return stream;
        const ssize_t got = ::recv(client_, buffer.data(), buffer.size(), 0);
        if (got == 0) {
            stream.end = StreamEnd::Orderly;
            return stream;
        }
        if (got < 0) {
            stream.end = StreamEnd::Reset;
            return stream;
        }
        stream.bytes.insert(stream.bytes.end(), buffer.begin(), buffer.begin() + got);
        if (pace.bytesRead) pace.bytesRead->store(stream.bytes.size());
        std::this_thread::sleep_for(pace.pause);
    }
}

std::ostream& operator<<(std::ostream& out, LoopbackPeer::StreamEnd end) {
    // In the order of the StreamEnd values, which index it.
    static const char* const names[] = {"an orderly end", "a reset", "no end in time"};
    return out << names[static_cast<size_t>(end)];
}

void LoopbackPeer::closeClient() {
    if (client_ < 0) return;
    ::close(client_);
    // Keeps the destructor or the next accept() from closing the same number again, which may by
    // then belong to another descriptor.
    client_ = -1;
}

uint16_t LoopbackPeer::closedPort() {
    uint16_t port = 0;
    ::close(openBoundSocket(&port));
    return port;
}

LoopbackPeer::Bytes wireFrame(const LoopbackPeer::Bytes& payload) {
    const uint32_t length = static_cast<uint32_t>(payload.size());
    // A payload of 300 bytes, 0x12C, gets the prefix 2C 01 00 00.
    LoopbackPeer::Bytes frame = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

LoopbackPeer::Bytes wireFrame(const std::string& payload) { return wireFrame(bytesOf(payload)); }

LoopbackPeer::Bytes bytesOf(const std::string& text) { return LoopbackPeer::Bytes(text.begin(), text.end()); }

std::optional<std::vector<LoopbackPeer::Bytes>> framesOf(const LoopbackPeer::Bytes& stream) {
    std::vector<LoopbackPeer::Bytes> frames;
    size_t at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < 4) return std::nullopt;
        // The top byte is widened first: as an int, a value from 0x80 up shifted by 24 would run
        // into the sign bit.
        const size_t length = stream[at] | stream[at + 1] << 8 | stream[at + 2] << 16 | size_t(stream[at + 3]) << 24;
        at += 4;
        if (stream.size() - at < length) return std::nullopt;
        frames.emplace_back(stream.begin() + at, stream.begin() + at + length);
        at += length;
    }
    return frames;
}

LoopbackPeer::Bytes operator+(LoopbackPeer::Bytes left, const LoopbackPeer::Bytes& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}
