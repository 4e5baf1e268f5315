/*
 * Gives a fixed reply over TLS, one request per connection. The constructor binds the listener and
 * starts the accept thread, which hands each socket to a new thread running serveConnection; the
 * destructor ends accepting before it joins those threads.
 */
#include "LoopbackTlsHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Content-Length must match the body: 3 for "tls".
constexpr char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\ntls";

// Reads the request up to its blank line and answers it.
void serveConnection(SSL_CTX* tls, int socket) {
    SSL* ssl = SSL_new(tls);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) == 1) {
        std::string request;
        char buffer[4096];
        size_t got = 0;
        // The blank line may arrive split between reads, so the search covers all the text
        // gathered so far.
        while (request.find("\r\n\r\n") == std::string::npos && SSL_read_ex(ssl, buffer, sizeof buffer, &got) == 1) {
            request.append(buffer, got);
        }
        size_t sent = 0;
        SSL_write_ex(ssl, answer, sizeof answer - 1, &sent);
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(socket);
}

} // namespace

LoopbackTlsHttpServer::LoopbackTlsHttpServer(SSL_CTX* tls) : tls_(tls) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 at bind lets the system choose; getsockname writes the choice into address. On
    // failure port_ stays 0 and no thread starts.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackTlsHttpServer::~LoopbackTlsHttpServer() {
    stopping_ = true;
    // Wakes a blocked accept4; the descriptor is closed only once the acceptor has ended.
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    if (listener_ >= 0) ::close(listener_);
    // Needs no lock, as the joined acceptor can add no more threads.
    for (std::thread& connection : connections_) connection.join();
}

void LoopbackTlsHttpServer::acceptLoop() {
    while (!stopping_) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) return;
        std::lock_guard<std::mutex> guard(lock_);
        connections_.emplace_back(serveConnection, tls_, socket);
    }
}
