// How long making a WebSocket holds the main thread: the first socket of a
// run (which makes the shared service) in fresh processes, beside a later
// socket of the same process, made once the first one is open, over ws://
// and wss:// to a loopback echo server inside each process. Medians and
// ranges over the processes.
//
//   websocket_first_socket_bench (BENCH_SMOKE=1: a short run)
//   websocket_first_socket_bench --process ws|wss (one process's figures)

#include "BenchMode.h"
#include "LoopbackEchoServer.h"
#include "TargetVerdict.h"
#include "TestAuthority.h"
#include "app/Director.h"
#include "base/Scheduler.h"
#include "network/WebSocket.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using cocos2d::network::WebSocket;

// The most the first socket may hold the main thread, median, in ms.
constexpr double targetMs = 5.0;

struct Events : WebSocket::Delegate {
    int opened = 0;
    int failed = 0;
    void onOpen(WebSocket*) override { ++opened; }
    void onMessage(WebSocket*, const WebSocket::Data&) override {}
    void onClose(WebSocket*) override {}
    void onError(WebSocket*, const WebSocket::ErrorCode&) override { ++failed; }
};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The time init() takes, in ms.
double timedInit(WebSocket& socket, Events& events, const std::string& url) {
    const auto start = Clock::now();
    socket.init(events, url);
    return millisecondsSince(start);
}

// Runs the main thread's updates until the socket opened or failed; whether
// it opened.
bool waitForOpen(const Events& events) {
    cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (events.opened == 0 && events.failed == 0 && Clock::now() < deadline) {
        scheduler->waitForHandedOverFunction(std::chrono::milliseconds(100));
        scheduler->update(0);
    }
    return events.opened > 0;
}

// One fresh process: prints "first MS later MS", or fails.
int measureOneProcess(bool secure) {
    TestAuthority authority;
    TestAuthority::Context tls;
    char folder[] = "/tmp/first_socket_bench.XXXXXX";
    std::string authorityFile;
    if (secure) {
        if (!::mkdtemp(folder)) return 1;
        authorityFile = std::string(folder) + "/ca.pem";
        tls = authority.serverContext("IP:127.0.0.1");
        if (!tls || !authority.writeCertificate(authorityFile)) return 1;
        setenv("ENGINE_TLS_CA_FILE", authorityFile.c_str(), 1);
    }
    // A game has its director (and scheduler) long before its first socket.
    cocos2d::Director::getInstance();
    int status = 1;
    {
        LoopbackEchoServer server(LoopbackEchoServer::Protocol::WEBSOCKET, tls.get());
        const std::string url =
            std::string(secure ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(server.port()) + "/";
        Events firstEvents, laterEvents;
        WebSocket first, later;
        const double firstMs = timedInit(first, firstEvents, url);
        const bool firstOpened = waitForOpen(firstEvents);
        const double laterMs = timedInit(later, laterEvents, url);
        if (server.port() > 0 && firstOpened && waitForOpen(laterEvents)) {
            std::printf("first %.4f later %.4f\n", firstMs, laterMs);
            status = 0;
        }
        WebSocket::shutdownService();
    }
    if (secure) {
        ::unlink(authorityFile.c_str());
        ::rmdir(folder);
    }
    return status;
}

struct Figures {
    std::vector<double> values;

    double median() {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    double low() const { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    double high() const { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

std::string thisProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
}

// Runs one fresh process of the mode and adds its figures; false when it
// failed.
bool runProcess(const std::string& program, const char* mode, Figures& first, Figures& later) {
    const std::string command = "'" + program + "' --process " + mode;
    FILE* output = ::popen(command.c_str(), "r");
    if (!output) return false;
    double firstMs = -1, laterMs = -1;
    const bool read = std::fscanf(output, "first %lf later %lf", &firstMs, &laterMs) == 2;
    const bool ended = ::pclose(output) == 0;
    if (!read || !ended) return false;
    first.values.push_back(firstMs);
    later.values.push_back(laterMs);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--process") == 0) return measureOneProcess(std::strcmp(argv[2], "wss") == 0);
    const int processes = benchmode::count(21, 2);
    const std::string program = thisProgram();
    TargetVerdict verdict;
    for (const char* mode : {"ws", "wss"}) {
        Figures first, later;
        for (int i = 0; i < processes; ++i) {
            if (!runProcess(program, mode, first, later)) {
                std::fprintf(stderr, "a %s:// process failed\n", mode);
                return 1;
            }
        }
        const double firstMedian = first.median();
        std::printf("first socket (%s://):%s %.3f ms (%.3f to %.3f), %d fresh processes\n", mode,
                    mode[2] ? "" : " ", firstMedian, first.low(), first.high(), processes);
        std::printf("later socket (%s://):%s %.3f ms (%.3f to %.3f)\n", mode, mode[2] ? "" : " ", later.median(),
                    later.low(), later.high());
        std::printf("first socket's hold over %s://: %s (target at most %.0f ms, median)\n", mode,
                    verdictWords(verdict.atMost(firstMedian, targetMs)), targetMs);
    }
    verdict.print();
    return 0;
}
