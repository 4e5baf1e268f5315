#pragma once

#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;
typedef struct bio_st BIO;

// The server side of one TLS connection, held in memory: the client's bytes
// go in, what the client sent comes out; what to send goes in, the bytes for
// the client come out.
class MemoryTlsServer {
public:
    explicit MemoryTlsServer(SSL_CTX* context);
    ~MemoryTlsServer();
    MemoryTlsServer(const MemoryTlsServer&) = delete;
    MemoryTlsServer& operator=(const MemoryTlsServer&) = delete;

    // Takes the client's bytes, moving the handshake on; false once the
    // connection failed (failure() tells why: an alert the client sent
    // reads as "tlsv1 alert unknown ca").
    bool receive(const void* bytes, size_t length);
    // What the client sent since the last call.
    std::string takePlaintext();
    // Sends plaintext once the handshake is done; each call makes at least
    // one record of its own. False when it cannot go now (in the middle of
    // a new handshake) or the connection failed.
    bool send(const std::string& plaintext);
    // Asks the client for a new handshake (TLS 1.2).
    void renegotiate();
    // The bytes waiting to go to the client, forgotten here.
    std::vector<unsigned char> takeCiphertext();

    bool established() const;
    // How many hellos the client sent: each new handshake adds one.
    int hellos() const { return hellos_; }
    const std::string& failure() const { return failure_; }
    // The name the client asked for by SNI; empty when it named none.
    std::string serverName() const;

private:
    void readAll();
    void noteFailure(int result);

    SSL* ssl_ = nullptr;
    BIO* fromClient_ = nullptr;
    BIO* toClient_ = nullptr;
    std::string plaintext_;
    int hellos_ = 0;
    std::string failure_;
};
