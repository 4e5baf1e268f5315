/*
 * Measures how long it takes to push a run of identical messages through an echo server and read
 * all the bytes back on one connection. The constructor of the helper class does the blocking
 * set-up, TCP connect and then the optional TLS handshake, and only then makes the socket
 * non-blocking. The timed loop alternates one write and one read, and polls only when neither
 * moved a byte. Both calls share one result convention, so the loop handles plain and TLS
 * connections alike.
 */
#include "PlainEchoCopy.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// A non-blocking client connection, plain or over TLS once its handshake is done.
class Client {
public:
    Client(int port, SSL_CTX* tls) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int noDelay = 1;
        if (socket_ < 0 || ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) != 0 ||
            ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        if (tls) {
            ssl_ = SSL_new(tls);
            SSL_set_fd(ssl_, socket_);
            SSL_set_mode(ssl_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
            // The socket still blocks here, so one call carries the whole handshake. Any early
            // return leaves ready_ false, and the destructor still frees whatever was made.
            if (SSL_connect(ssl_) != 1) return;
        }
        ready_ = ::fcntl(socket_, F_SETFL, O_NONBLOCK) == 0;
    }
    ~Client() {
        SSL_free(ssl_);
        if (socket_ >= 0) ::close(socket_);
    }

    bool ready() const { return ready_; }
    int socket() const { return socket_; }

    // The bytes moved, 0 when the call would block, negative on failure.
    long write(const unsigned char* bytes, size_t size) {
        if (ssl_) return settle(SSL_write_ex(ssl_, bytes, size, &moved_));
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the process.
        const ssize_t sent = ::send(socket_, bytes, size, MSG_NOSIGNAL);
        return sent >= 0 ? sent : wouldBlock();
    }
    long read(unsigned char* into, size_t size) {
        if (ssl_) return settle(SSL_read_ex(ssl_, into, size, &moved_));
        const ssize_t got = ::recv(socket_, into, size, 0);
        // A received length of 0 means the peer has closed, which is a failure here because echoes
        // are still due.
        return got > 0 ? got : got == 0 ? -1 : wouldBlock();
    }

private:
    long settle(int result) {
        if (result == 1) return static_cast<long>(moved_);
        const int error = SSL_get_error(ssl_, result);
        // Either direction may be wanted by a TLS read or write, so both count as "try again
        // later" and give 0.
        return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }
    static long wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1; }

    int socket_ = -1;
    SSL* ssl_ = nullptr;
    bool ready_ = false;
    size_t moved_ = 0;
};

} // namespace

double plainEchoCopySeconds(int port, SSL_CTX* tls, const unsigned char* message, size_t messageBytes,
                            size_t messages) {
    Client client(port, tls);
    if (!client.ready()) return -1;
    const size_t total = messageBytes * messages;
    std::vector<unsigned char> scratch(256 * 1024);
    size_t sent = 0;
    size_t received = 0;
    const auto start = std::chrono::steady_clock::now();
    while (received < total) {
        bool moved = false;
        if (sent < total) {
            // A partial write resumes inside the message: with 1024-byte messages and 2500 bytes
            // sent, the offset is 452 and 572 bytes are left.
            const size_t at = sent % messageBytes;
            const long count = client.write(message + at, messageBytes - at);
            if (count < 0) return -1;
            sent += size_t(count);
            moved = count > 0;
        }
        const long count = client.read(scratch.data(), scratch.size());
        if (count < 0) return -1;
        received += size_t(count);
        if (moved || count > 0) continue;
        // POLLOUT is watched only while bytes remain to be sent; afterwards a writable socket
        // would end each poll at once and make the loop spin. Ten seconds without an event counts
        // as failure.
        pollfd watched{client.socket(), short(POLLIN | (sent < total ? POLLOUT : 0)), 0};
        if (::poll(&watched, 1, 10000) <= 0) return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
