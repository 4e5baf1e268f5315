// Frames per second through the room connection to a loopback echo peer,
// beside the same traffic over a plain blocking socket loop in the same run.
// The per-frame delivery to scripts is left out: it hands over one event per
// frame by design.
#include "BenchMode.h"
#include "EchoPeer.h"
#include "TargetVerdict.h"
#include "XJnetCore.h"

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The room connection's sender keeps this many frames queued or in flight:
// enough that the network thread rarely runs out of work, few enough that
// the queues stay small.
constexpr int framesInFlight = 256;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

NetEvent nextEvent(XJnetCore& core) {
    for (;;) {
        if (std::optional<NetEvent> event = core.takeEvent()) return std::move(*event);
        std::this_thread::yield();
    }
}

double roomConnectionFramesPerSecond(size_t payloadBytes, int frames) {
    EchoPeer peer;
    XJnetCore core;
    core.startNetworkThread();
    core.queueConnect(roomConnectionId, "127.0.0.1", peer.port());
    while (nextEvent(core).slot != CallbackSlot::OpenRoom) {
    }
    NetConnection& room = core.connection(roomConnectionId);
    const std::vector<uint8_t> payload(payloadBytes, 0x5A);
    const Clock::time_point start = Clock::now();
    int queued = 0;
    int echoed = 0;
    while (echoed < frames) {
        while (queued < frames && queued - echoed < framesInFlight) {
            room.queueFrame(payload.data(), payload.size());
            ++queued;
        }
        if (nextEvent(core).slot == CallbackSlot::DataRoom) ++echoed;
    }
    const double seconds = secondsSince(start);
    core.queueClose(roomConnectionId);
    while (nextEvent(core).slot != CallbackSlot::CloseRoom) {
    }
    return frames / seconds;
}

// Blocking calls on a plain socket: one thread writes the frames while
// another reads the echoes; the socket buffers hold back the writer.
double plainLoopFramesPerSecond(size_t payloadBytes, int frames) {
    EchoPeer peer;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(peer.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) throw std::runtime_error("connect");
    std::vector<uint8_t> frame(4 + payloadBytes, 0x5A);
    for (int i = 0; i < 4; ++i) frame[i] = uint8_t(payloadBytes >> (8 * i));

    const Clock::time_point start = Clock::now();
    std::thread writer([&] {
        for (int sent = 0; sent < frames; ++sent) {
            for (size_t done = 0; done < frame.size();) {
                const ssize_t count = ::send(fd, frame.data() + done, frame.size() - done, 0);
                if (count <= 0) return;
                done += size_t(count);
            }
        }
    });
    std::vector<uint8_t> buffer(65536);
    const size_t echoBytes = frame.size() * size_t(frames);
    for (size_t received = 0; received < echoBytes;) {
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got <= 0) throw std::runtime_error("recv");
        received += size_t(got);
    }
    const double seconds = secondsSince(start);
    writer.join();
    ::close(fd);
    return frames / seconds;
}

} // namespace

int main() {
    // The machine may be shared: the two loops take turns, and each keeps
    // its best round.
    const int rounds = benchmode::count(15, 1);
    const struct {
        size_t payloadBytes;
        int frames;
    } cases[] = {{16, benchmode::count(40000, 200)}, {4096, benchmode::count(20000, 200)}};
    TargetVerdict verdict;
    std::printf("%-10s %18s %18s %8s\n", "payload", "room frames/s", "plain frames/s", "ratio");
    for (const auto& c : cases) {
        double room = 0;
        double plain = 0;
        for (int round = 0; round < rounds; ++round) {
            room = std::max(room, roomConnectionFramesPerSecond(c.payloadBytes, c.frames));
            plain = std::max(plain, plainLoopFramesPerSecond(c.payloadBytes, c.frames));
        }
        const bool target = c.payloadBytes == 4096; // short frames pay a cost per frame by design
        std::printf("%-10zu %18.0f %18.0f %8.2f%s\n", c.payloadBytes, room, plain, room / plain,
                    target ? " (target at least 0.8)" : "");
        if (target) verdict.atLeast(room / plain, 0.8);
    }
    verdict.print();
    return 0;
}
