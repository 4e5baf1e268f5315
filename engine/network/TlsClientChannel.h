#pragma once

#include "network/TlsExpectedHost.h"
#include "network/TlsRecordBios.h"

#include <cstddef>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;
typedef struct bio_st BIO;

namespace cocos2d {
namespace network {

// The client side of a TLS connection, held in memory: the bytes the server
// sends go in, the plaintext they carry comes out; plaintext to send goes in,
// the bytes to write to the server come out. The server must show a
// certificate that an authority the engine trusts (see TlsTrust) signed for
// the host, as curl decides it (see TlsExpectedHost). TLS 1.2 at least; a
// name goes out as SNI, in lower case and without its trailing dot (an
// address does not).
class TlsClientChannel {
public:
    // Starts the handshake: the client's first bytes are ready to write.
    explicit TlsClientChannel(const std::string& host);
    ~TlsClientChannel();
    TlsClientChannel(const TlsClientChannel&) = delete;
    TlsClientChannel& operator=(const TlsClientChannel&) = delete;

    // Takes bytes from the server, moves the handshake on and appends the
    // plaintext they complete, even when a later record fails; false once
    // the connection failed (the alert telling the server why then waits
    // to be written).
    bool receive(const char* bytes, size_t length, std::vector<char>& plaintext);
    // Encrypts plaintext to send (once established). While the server holds
    // a new handshake it asked for, the bytes wait here and go out once it
    // is done; false once the connection failed.
    bool send(const unsigned char* bytes, size_t length);
    // Plaintext waits for a new handshake to end.
    bool sendWaiting() const { return !unsent_.empty(); }
    // Room enough for the records that much plaintext makes.
    static size_t ciphertextBytesFor(size_t plaintextBytes);
    // Ends the client's side with a close_notify.
    void close();

    // Appends what waits to be written to the server and forgets it.
    void takeCiphertext(std::vector<unsigned char>& out);
    bool hasCiphertext() const;

    bool established() const { return established_; }
    bool closing() const { return closing_; }
    // The server ended its side with a close_notify.
    bool closedByPeer() const { return closedByPeer_; }
    // Why the connection failed; empty while it has not.
    const std::string& failure() const { return failure_; }

private:
    bool configure();
    bool expectHost();
    bool handshake();
    bool readRecords(std::vector<char>& plaintext, size_t received);
    bool readPlaintext(std::vector<char>& plaintext, size_t received);
    bool writeUnsent();
    void makeRoomFor(size_t plaintextBytes);
    // Records why an operation that returned `result` failed; true when it
    // only waits for more bytes.
    bool settle(int result);
    bool fail(const std::string& reason);

    TlsExpectedHost expectedHost_;
    // A reference to the context all channels share.
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    BIO* fromServer_ = nullptr;
    BIO* toServer_ = nullptr;
    bool established_ = false;
    bool closing_ = false;
    bool closedByPeer_ = false;
    std::string failure_;
    // The bytes from the server that the connection reads now.
    TlsRecordInput fromServerBytes_;
    // What waits to be written to the server.
    std::vector<unsigned char> ciphertext_;
    // Plaintext sent while a new handshake was under way.
    std::vector<unsigned char> unsent_;
};

} // namespace network
} // namespace cocos2d
