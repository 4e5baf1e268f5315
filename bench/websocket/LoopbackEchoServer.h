#pragma once

#include <mutex>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

// A server on a free loopback port that sends every client back what it
// sends, with a thread for each connection, over TLS when given a context.
// As a plain echo it returns the bytes as they come; as a WebSocket server
// it answers the opening handshake and returns each frame's payload unmasked
// in a frame of its own, passing it on as it arrives (a close frame is
// answered and ends the connection).
class LoopbackEchoServer {
public:
    enum class Protocol { PLAIN, WEBSOCKET };

    LoopbackEchoServer(Protocol protocol, SSL_CTX* tls);
    ~LoopbackEchoServer();
    LoopbackEchoServer(const LoopbackEchoServer&) = delete;
    LoopbackEchoServer& operator=(const LoopbackEchoServer&) = delete;

    // 0 when the server could not listen.
    int port() const { return port_; }

private:
    void acceptConnections();
    void serve(int client);

    Protocol protocol_;
    SSL_CTX* tls_;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex lock_;
    std::vector<int> clients_;
    std::vector<std::thread> servers_;
};
