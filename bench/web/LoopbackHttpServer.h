#pragma once

#include <atomic>
#include <string>
#include <thread>

struct lws_context;

// A keep-alive HTTP server on a free loopback port that answers every
// request with the same small body, served by a thread of its own.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::string body);
    ~LoopbackHttpServer();

    int port() const { return port_; }
    const std::string& body() const { return body_; }

private:
    std::string body_;
    lws_context* context_ = nullptr;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
