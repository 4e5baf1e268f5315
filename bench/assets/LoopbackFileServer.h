#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on a free loopback port that answers GET /NAME with the
// file of that name held in memory, under a strong ETag (404 otherwise). By default it serves
// one connection at a time, each closed after its answer (as an HTTP/1.0
// server does); kept alive, it serves each connection on a thread of its
// own, answer after answer, until the client closes it. Files may be put
// while it serves.
class LoopbackFileServer {
public:
    explicit LoopbackFileServer(bool keepAlive = false);
    ~LoopbackFileServer();
    LoopbackFileServer(const LoopbackFileServer&) = delete;
    LoopbackFileServer& operator=(const LoopbackFileServer&) = delete;

    int port() const { return port_; }
    void put(const std::string& name, std::string content);
    // Connections accepted so far.
    int connections() const { return connections_; }

private:
    void serve();
    void serveKeptAlive(int connection) const;
    // Answers the request at the start of `pending` once its head is there,
    // taking it out; false when the connection closed first.
    bool answerNext(int connection, std::string& pending, bool keepAlive) const;

    const bool keepAlive_;
    mutable std::mutex lock_;
    std::map<std::string, std::string> files_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::vector<std::thread> connectionThreads_;
};
