#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on a free loopback port that answers GET /NAME with the
// file of that name held in memory (404 otherwise), one connection at a
// time, each closed after its answer; served by a thread of its own.
// Files may be put while it serves.
class LoopbackFileServer {
public:
    LoopbackFileServer();
    ~LoopbackFileServer();
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    int port() const { return port_; }
    void put(const std::string& name, std::string content);

private:
    void serve();
    void answer(int connection) const;

    mutable std::mutex lock_;
    std::map<std::string, std::string> files_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
