#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

class MemoryTlsServer;

// A TLS server on 127.0.0.1 for the wss:// tests, written over OpenSSL as
// Python cannot be: it ends each TLS connection itself and carries the
// plaintext to a plain server on another port and back, misbehaving on the
// way as the test asks. It notes what happened: "sni NAME" ("sni None"
// without SNI) once a handshake is done, "renegotiated" once a second one
// is, "failed: REASON" when the client fails the connection ("tlsv1 alert
// unknown ca" for an alert it sent), "client hung up" when it closes
// without one.
class TlsRelay {
public:
    enum class Manner {
        // Carries the bytes as they come.
        FAITHFUL,
        // At the client's first message after its opening request, asks for
        // a new handshake, and holds the client's answer back for a while.
        RENEGOTIATE,
        // As RENEGOTIATE, but holds the client's answer back for good.
        RENEGOTIATE_UNANSWERED,
        // Sends the server's first answer after its opening answer with a
        // record that fails its check right behind it, in one write.
        SPOIL_RECORD,
    };

    // The context stays the caller's and must outlive the relay.
    TlsRelay(SSL_CTX* context, int serverPort, Manner manner);
    ~TlsRelay();
    TlsRelay(const TlsRelay&) = delete;
    TlsRelay& operator=(const TlsRelay&) = delete;

    int port() const { return port_; }
    // Whether the note is made within the time.
    bool waitForNote(const std::string& note, std::chrono::milliseconds within = std::chrono::seconds(10));
    std::vector<std::string> notes();

private:
    class Connection;

    void acceptClients();
    void note(const std::string& text);

    SSL_CTX* context_;
    int serverPort_;
    Manner manner_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
    std::mutex lock_;
    std::vector<std::string> notes_;
};
