/*
 * Accepts loopback connections on a background thread and answers requests from an in-memory map,
 * whose mutex is held only while a file is stored or copied out. The accept loop either answers
 * one request itself and closes, or gives the connection a thread of its own; both ways share one
 * request reader. An atomic stop flag, checked between waits of 50 ms, ends the accept and read
 * loops, so destruction need not wait for an idle client.
 */
#include "LoopbackFileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace {

// send may take only part of the bytes, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a client that has gone away into a false result instead of a SIGPIPE that would end the
// process.
bool sendAll(int connection, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t got = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (got <= 0) return false;
        sent += static_cast<size_t>(got);
    }
    return true;
}

} // namespace

LoopbackFileServer::LoopbackFileServer(bool keepAlive) : keepAlive_(keepAlive) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so bind picks a free one and getsockname reads it back. On failure
    // port_ stays 0 and no thread starts.
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&LoopbackFileServer::serve, this);
}

LoopbackFileServer::~LoopbackFileServer() {
    stopping_ = true;
    // The accept thread goes first: it alone appends to connectionThreads_, so the vector no
    // longer changes when the loop below walks it.
    if (thread_.joinable()) thread_.join();
    for (std::thread& connection : connectionThreads_) connection.join();
    close(listener_);
}

void LoopbackFileServer::put(const std::string& name, std::string content) {
    std::lock_guard<std::mutex> guard(lock_);
    files_[name] = std::move(content);
}

void LoopbackFileServer::serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++connections_;
        const int on = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (keepAlive_) {
            connectionThreads_.emplace_back(&LoopbackFileServer::serveKeptAlive, this, connection);
            continue;
        }
        std::string pending;
        answerNext(connection, pending, false);
        close(connection);
    }
}

void LoopbackFileServer::serveKeptAlive(int connection) const {
    std::string pending;
    while (!stopping_ && answerNext(connection, pending, true)) {
    }
    close(connection);
}

// Reads the request's head, then sends the file or a 404.
bool LoopbackFileServer::answerNext(int connection, std::string& pending, bool keepAlive) const {
    char buffer[4096];
    // With a kept-alive connection, pending may already hold the next whole head, which is then
    // answered without another recv.
    while (pending.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, 50) == 0) {
            if (stopping_) return false;
            continue;
        }
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        pending.append(buffer, static_cast<size_t>(got));
    }
    const size_t headEnd = pending.find("\r\n\r\n") + 4;
    const std::string request = pending.substr(0, headEnd);
    pending.erase(0, headEnd);
    const size_t start = request.find(" /");
    const size_t end = request.find(' ', start + 1);
    // For "GET /a.ogg HTTP/1.1" start is 3 and end is 10, so 5 characters from index 5 give
    // "a.ogg".
    const std::string name = start == std::string::npos ? "" : request.substr(start + 2, end - start - 2);
    std::string body;
    bool known = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        const auto found = files_.find(name);
        known = found != files_.end();
        // Copied under the lock, so a put during the slower send cannot change the answer.
        if (known) body = found->second;
    }
    const std::string status = known ? "200 OK" : "404 Not Found";
    // A strong ETag, as a server of static files gives each.
    const std::string tag = known ? "\r\nETag: \"" + std::to_string(std::hash<std::string>{}(body)) + "\"" : "";
    return sendAll(connection, "HTTP/1.1 " + status + tag + "\r\nContent-Length: " + std::to_string(body.size()) +
                                   (keepAlive ? "\r\n\r\n" : "\r\nConnection: close\r\n\r\n") + body) &&
           keepAlive;
}
