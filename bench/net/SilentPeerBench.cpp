// The room connection's network thread while its server holds the
// connection open and reads nothing: the processor time the process spends
// meanwhile (the main thread sleeps), and what queueing frames costs the
// sender, beside the same frames queued for a server that reads everything,
// in the same run. The frames a silent server leaves queued need memory the
// others do not: the heap is grown beforehand and kept, so that the sender's
// figure shows the network thread's interference and not the system's first
// touch of new pages.
#include "BenchMode.h"
#include "TargetVerdict.h"
#include "XJnetCore.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A server on 127.0.0.1 that takes one client; it reads and drops what the
// client sends, or holds the connection and reads nothing.
class SinkPeer {
public:
    explicit SinkPeer(bool reads) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listener_, 1) != 0) {
            throw std::runtime_error("listen");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, reads] { serve(reads); });
    }
    ~SinkPeer() {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
        thread_.join();
        if (client_ >= 0) ::close(client_);
        ::close(listener_);
    }
    uint16_t port() const { return port_; }

private:
    void serve(bool reads) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        client_ = client;
        std::vector<uint8_t> buffer(65536);
        while (reads && client >= 0 && !stop_ && ::recv(client, buffer.data(), buffer.size(), 0) > 0) {
        }
    }

    int listener_ = -1;
    std::atomic<int> client_{-1};
    std::atomic<bool> stop_{false};
    uint16_t port_ = 0;
    std::thread thread_;
};

double processSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void openRoom(XJnetCore& core, uint16_t port) {
    core.queueConnect(roomConnectionId, "127.0.0.1", port);
    for (;;) {
        if (std::optional<NetEvent> event = core.takeEvent()) {
            if (event->slot == CallbackSlot::OpenRoom) return;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

struct Figures {
    double queueSeconds = 0; // queueing the frames
    double busyShare = 0;    // processor time per second while the server holds them
};

// Connects to a server that reads or not, queues the frames (timed), then,
// with the main thread asleep, measures the process's processor time.
Figures measure(bool serverReads, int frames, std::chrono::milliseconds hold) {
    SinkPeer peer(serverReads);
    XJnetCore core;
    core.startNetworkThread();
    openRoom(core, peer.port());
    NetConnection& room = core.connection(roomConnectionId);
    const std::vector<uint8_t> payload(NetPacket::maxPayloadBytes, 0x5A);
    // The server's buffers fill first when it reads nothing.
    for (int i = 0; i < frames; ++i) room.queueFrame(payload.data(), payload.size());
    std::this_thread::sleep_for(hold);

    Figures figures;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) room.queueFrame(payload.data(), payload.size());
    figures.queueSeconds = secondsSince(start);

    const double processStart = processSeconds();
    const Clock::time_point holdStart = Clock::now();
    std::this_thread::sleep_for(hold);
    figures.busyShare = (processSeconds() - processStart) / secondsSince(holdStart);
    return figures;
}

// Grows the heap by as many frames as a silent server leaves queued, and
// keeps what is freed.
void growHeap(int frames) {
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::vector<std::vector<uint8_t>> blocks;
    for (int i = 0; i < 3 * frames; ++i) blocks.emplace_back(NetPacket::outputWindowBytes, uint8_t(i));
}

} // namespace

int main() {
    const int rounds = benchmode::count(5, 1);
    const int frames = benchmode::count(2000, 20);
    const auto hold = std::chrono::milliseconds(benchmode::count(1000, 50));
    growHeap(frames);
    Figures reading{1e9, 1e9};
    Figures silent{1e9, 1e9};
    for (int round = 0; round < rounds; ++round) {
        const Figures r = measure(true, frames, hold);
        const Figures s = measure(false, frames, hold);
        reading = {std::min(reading.queueSeconds, r.queueSeconds), std::min(reading.busyShare, r.busyShare)};
        silent = {std::min(silent.queueSeconds, s.queueSeconds), std::min(silent.busyShare, s.busyShare)};
    }
    TargetVerdict verdict;
    const double queueRatio = silent.queueSeconds / reading.queueSeconds;
    std::printf("%-34s %12s %12s %8s\n", "server", "queue ms", "busy %", "");
    std::printf("%-34s %12.2f %12.2f\n", "reads everything", reading.queueSeconds * 1e3, reading.busyShare * 100);
    std::printf("%-34s %12.2f %12.2f\n", "holds the connection, reads nothing", silent.queueSeconds * 1e3,
                silent.busyShare * 100);
    std::printf("silent/reading queue time %.2f (target at most 1.5)\n", queueRatio);
    std::printf("busy while silent %.2f %% of a core (target at most 1)\n", silent.busyShare * 100);
    verdict.atMost(queueRatio, 1.5);
    verdict.atMost(silent.busyShare * 100, 1.0);
    verdict.print();
    return 0;
}
