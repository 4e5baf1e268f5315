#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

// An HTTPS server on a free loopback port that answers one request per
// connection with a small body and closes it, so that every request costs a
// new connection and its handshake; each connection is served by a thread
// of its own.
class LoopbackTlsHttpServer {
public:
    // The context (with the server's certificate) stays the caller's and
    // outlives the server.
    explicit LoopbackTlsHttpServer(SSL_CTX* tls);
    ~LoopbackTlsHttpServer();

    int port() const { return port_; }

private:
    void acceptLoop();

    SSL_CTX* tls_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex lock_;
    std::vector<std::thread> connections_;
};
