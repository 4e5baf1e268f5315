/*
 * Runs an echo server on a loopback port: one thread accepts, and each client gets a thread of its
 * own with blocking reads and writes. That thread wraps the socket in a Connection, which hides
 * whether TLS is used, and then echoes either raw bytes or, after answering the upgrade request,
 * WebSocket frames with their mask removed. The list of client sockets is shared between the
 * threads under a lock, so that the destructor can shut the sockets down and then join every
 * thread.
 */
#include "LoopbackEchoServer.h"

#include "network/WebSocketFrameWriter.h"
#include "network/WebSocketHandshake.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr size_t readBytes = 256 * 1024;

// One client's connection, plain or over TLS; blocking.
class Connection {
public:
    // The socket is only borrowed; serve() closes it. After a failed handshake `ssl_` is null,
    // which read and writeAll would take for a plain connection, so failed() must be checked
    // first.
    Connection(int socket, SSL_CTX* tls) : socket_(socket) {
        if (!tls) return;
        ssl_ = SSL_new(tls);
        SSL_set_fd(ssl_, socket);
        if (SSL_accept(ssl_) != 1) {
            SSL_free(ssl_);
            ssl_ = nullptr;
            failed_ = true;
        }
    }
    ~Connection() {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
    }

    bool failed() const { return failed_; }

    // What came, or 0 once the client is gone.
    size_t read(unsigned char* into, size_t size) {
        if (ssl_) {
            size_t got = 0;
            return SSL_read_ex(ssl_, into, size, &got) == 1 ? got : 0;
        }
        const ssize_t got = ::recv(socket_, into, size, 0);
        return got > 0 ? size_t(got) : 0;
    }

    // A send may take only part of the bytes, so it repeats until none are left. MSG_NOSIGNAL
    // turns a vanished client into an error return, where a SIGPIPE would end the process.
    bool writeAll(const unsigned char* bytes, size_t size) {
        while (size > 0) {
            size_t sent = 0;
            if (ssl_) {
                if (SSL_write_ex(ssl_, bytes, size, &sent) != 1) return false;
            } else {
                const ssize_t count = ::send(socket_, bytes, size, MSG_NOSIGNAL);
                if (count <= 0) return false;
                sent = size_t(count);
            }
            bytes += sent;
            size -= sent;
        }
        return true;
    }

private:
    int socket_;
    SSL* ssl_ = nullptr;
    bool failed_ = false;
};

// The value of a header in an HTTP head, by its lower-case name.
std::string headerValue(const std::string& head, const std::string& name) {
    // The search runs on a lower-case copy, but the value is cut from the original, since the
    // key's letter case matters for the answer.
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return "";
    // The 3 covers the line break before the name and the colon after it: for "sec-websocket-key",
    // 17 characters, the value is looked for 20 past the match.
    const size_t start = head.find_first_not_of(' ', at + name.size() + 3);
    return head.substr(start, head.find("\r\n", start) - start);
}

// Reads the upgrade request and accepts it; the bytes read after its head
// are left in `rest`.
bool acceptUpgrade(Connection& connection, std::string& rest) {
    std::string head;
    unsigned char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const size_t got = connection.read(buffer, sizeof buffer);
        if (got == 0) return false;
        head.append(reinterpret_cast<char*>(buffer), got);
    }
    const size_t end = head.find("\r\n\r\n") + 4;
    // A client's first frames can arrive in the same read as the end of its request, and would be
    // lost if not handed on.
    rest = head.substr(end);
    const std::string key = headerValue(head.substr(0, end), "sec-websocket-key");
    const std::string answer = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Accept: " + cocos2d::network::WebSocketHandshake::acceptFor(key) +
                               "\r\n\r\n";
    return connection.writeAll(reinterpret_cast<const unsigned char*>(answer.data()), answer.size());
}

// Turns the client's masked frames into unmasked ones of the server as
// their bytes arrive.
class FrameEcho {
public:
    // Appends what the bytes give to `out`; false once a close frame has passed.
    bool take(const unsigned char* bytes, size_t length, std::vector<unsigned char>& out) {
        while (length > 0) {
            if (payloadLeft_ == 0) {
                // False here means the bytes ran out inside a head; what came is kept in `head_`
                // for the next call.
                if (!takeHead(bytes, length, out)) return true;
                // A close frame without payload ends the echo here; one with payload ends it
                // below, after its last byte.
                if (closing_ && payloadLeft_ == 0) return false;
                continue;
            }
            const size_t count = size_t(std::min<uint64_t>(payloadLeft_, length));
            const size_t start = out.size();
            out.insert(out.end(), bytes, bytes + count);
            // Unmasks the copy in `out`. The phase counts the payload bytes already done: a
            // payload of 10 that arrives as 3 and 7 goes on at phase 3, so the mask stays aligned
            // across reads.
            cocos2d::network::WebSocketFrameWriter::applyMask(out.data() + start, count, mask_, maskPhase_);
            maskPhase_ += count;
            payloadLeft_ -= count;
            bytes += count;
            length -= count;
            if (payloadLeft_ == 0 && closing_) return false;
        }
        return true;
    }

private:
    // Takes head bytes; true once a head is whole and its payload begins.
    bool takeHead(const unsigned char*& bytes, size_t& length, std::vector<unsigned char>& out) {
        // headLength() is asked again after each byte, because the size is known only once the
        // second byte is in.
        while (length > 0 && headSize_ < headLength()) {
            head_[headSize_++] = *bytes++;
            --length;
        }
        if (headSize_ < headLength()) return false;
        // Takes off the two fixed bytes and the four of the mask, leaving the extended length's 0,
        // 2 or 8 bytes. For a payload of 300 the short length is 126, the head has 8 bytes, and
        // the two length bytes 1 and 44 give 1 * 256 + 44 = 300.
        const size_t lengthBytes = headSize_ - 6;
        payloadLeft_ = head_[1] & 0x7F;
        if (lengthBytes > 0) {
            payloadLeft_ = 0;
            for (size_t i = 0; i < lengthBytes; ++i) payloadLeft_ = (payloadLeft_ << 8) | head_[2 + i];
        }
        std::memcpy(mask_.data(), head_ + 2 + lengthBytes, 4);
        maskPhase_ = 0;
        closing_ = (head_[0] & 0x0F) == 0x8;
        // The answer's head keeps the first byte and the length, but has its mask bit cleared and
        // no mask key.
        out.push_back(head_[0]);
        out.push_back(head_[1] & 0x7F);
        out.insert(out.end(), head_ + 2, head_ + 2 + lengthBytes);
        headSize_ = 0;
        return true;
    }

    size_t headLength() const {
        if (headSize_ < 2) return 2;
        const unsigned shortLength = head_[1] & 0x7F;
        return 6 + (shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0);
    }

    // Room for the longest head: 2 fixed bytes, 8 of length and 4 of mask.
    unsigned char head_[14] = {};
    size_t headSize_ = 0;
    uint64_t payloadLeft_ = 0;
    cocos2d::network::WebSocketFrameWriter::MaskKey mask_{};
    size_t maskPhase_ = 0;
    bool closing_ = false;
};

void echoFrames(Connection& connection) {
    std::string rest;
    if (!acceptUpgrade(connection, rest)) return;
    FrameEcho echo;
    std::vector<unsigned char> buffer(readBytes);
    std::vector<unsigned char> out;
    size_t got = rest.size();
    // The first turn handles what followed the request. It fits, being less than one 4096-byte
    // read, and if it is empty take() does nothing and the loop goes on to read.
    std::memcpy(buffer.data(), rest.data(), got);
    while (true) {
        const bool open = echo.take(buffer.data(), got, out);
        // Written before `open` is looked at, so the close frame is echoed too.
        if (!out.empty() && !connection.writeAll(out.data(), out.size())) return;
        out.clear();
        if (!open) return;
        got = connection.read(buffer.data(), buffer.size());
        if (got == 0) return;
    }
}

void echoBytes(Connection& connection) {
    std::vector<unsigned char> buffer(readBytes);
    while (size_t got = connection.read(buffer.data(), buffer.size())) {
        if (!connection.writeAll(buffer.data(), got)) return;
    }
}

} // namespace

LoopbackEchoServer::LoopbackEchoServer(Protocol protocol, SSL_CTX* tls) : protocol_(protocol), tls_(tls) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one and getsockname reads it back. On
    // failure no thread is started, which the destructor allows for.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listener_, 16) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptConnections(); });
}

// Shutting the sockets down ends the blocking calls of every thread.
LoopbackEchoServer::~LoopbackEchoServer() {
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    // The acceptor is joined first, so no client can be added while the sockets are shut down. The
    // lock is released before the client threads are joined, because each needs it to finish
    // serve().
    if (acceptor_.joinable()) acceptor_.join();
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (int client : clients_) ::shutdown(client, SHUT_RDWR);
    }
    for (std::thread& server : servers_) server.join();
    if (listener_ >= 0) ::close(listener_);
}

void LoopbackEchoServer::acceptConnections() {
    while (true) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) return;
        const int noDelay = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        // Held until both lists are extended, so even a client that ends at once finds its socket
        // listed when serve() removes it.
        std::lock_guard<std::mutex> guard(lock_);
        clients_.push_back(client);
        servers_.emplace_back([this, client] { serve(client); });
    }
}

void LoopbackEchoServer::serve(int client) {
    {
        // The inner block ends the connection, with its TLS shutdown, while the socket is still
        // open.
        Connection connection(client, tls_);
        if (!connection.failed()) {
            if (protocol_ == Protocol::WEBSOCKET) echoFrames(connection);
            else echoBytes(connection);
        }
    }
    std::lock_guard<std::mutex> guard(lock_);
    // Removed and closed under one lock: otherwise the destructor could shut down a number that is
    // already closed and perhaps in use again.
    clients_.erase(std::find(clients_.begin(), clients_.end(), client));
    ::close(client);
}
