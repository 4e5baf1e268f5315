#include "ClosingSocket.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

namespace {

constexpr size_t drainChunkBytes = 16384;
// The most one report of the socket reads, so a server that keeps sending
// cannot hold the network thread.
constexpr int drainChunksPerReport = 16;
// The most read before the close; a server that sends more gets a reset.
constexpr int drainChunksAtClose = 256;

} // namespace

ClosingSocket::ClosingSocket(platform::TcpSocket socket, int32_t waitSeconds)
    : socket_(std::move(socket)), progress_(waitSeconds) {
    if (!socket_.shutdownSending()) socket_.abort();
    acknowledgedFrom_ = socket_.unacknowledgedBytes().value_or(0);
}

void ClosingSocket::check(int32_t now) {
    if (!socket_.isOpen()) return;
    const std::optional<size_t> unacknowledged = socket_.unacknowledgedBytes();
    if (!unacknowledged) {
        socket_.abort();
        return;
    }
    const uint64_t mark = drainedBytes_ + (acknowledgedFrom_ - std::min(acknowledgedFrom_, *unacknowledged));
    if (!progress_.stalled(mark, now)) return;
    if (*unacknowledged > 0) {
        socket_.abort();
        return;
    }
    drain(drainChunksAtClose);
    socket_.close();
}

void ClosingSocket::addToPoll(platform::PollSet& set) {
    if (socket_.isOpen()) pollIndex_ = set.add(socket_.descriptor(), POLLIN);
}

void ClosingSocket::onPoll(const platform::PollSet& set) {
    if (!socket_.isOpen() || set.ready(pollIndex_) == 0) return;
    if (!drain(drainChunksPerReport)) socket_.close();
}

bool ClosingSocket::drain(int chunks) {
    std::array<uint8_t, drainChunkBytes> dropped;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const ssize_t count = socket_.receiveSome(dropped.data(), dropped.size());
        if (count <= 0) return count < 0 && platform::TcpSocket::isTemporaryError(errno);
        drainedBytes_ += static_cast<uint64_t>(count);
    }
    return true;
}
