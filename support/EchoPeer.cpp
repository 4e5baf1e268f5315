/*
 * Runs an echo server on the loopback interface with a thread of its own. The constructor opens
 * the listener and starts serve(), which polls the listener and its clients and returns through
 * echo() what each one sends. The destructor writes a byte to the stop pipe, which wakes the poll,
 * and joins the thread before closing the descriptors it uses.
 */
#include "EchoPeer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Sends the bytes back whole; false when the client is gone.
bool echo(int client, const uint8_t* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
        // send() may take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL
        // makes a closed connection an error here instead of a SIGPIPE that would end the process.
        const ssize_t sent = ::send(client, bytes + done, size - done, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        done += size_t(sent);
    }
    return true;
}

} // namespace

EchoPeer::EchoPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind() picks a free one and getsockname() reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    if (listener_ < 0 || ::pipe(stopPipe_) != 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listener_, 8) != 0) {
        throw std::runtime_error("echo peer: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

EchoPeer::~EchoPeer() {
    const char stop = 0;
    (void)!::write(stopPipe_[1], &stop, 1);
    thread_.join();
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
    ::close(listener_);
}

void EchoPeer::serve() {
    // Slot 0 is the stop pipe, slot 1 the listener, the rest are clients.
    std::vector<pollfd> watched = {{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    std::vector<uint8_t> buffer(256 * 1024);
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents) break;
        if (watched[1].revents & POLLIN) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) watched.push_back({client, POLLIN, 0});
        }
        // A client accepted just now has revents 0 and waits for the next poll. Erasing moves the
        // next client into slot i, so i advances only past a client that stays.
        for (size_t i = 2; i < watched.size();) {
            bool open = true;
            if (watched[i].revents) {
                const ssize_t got = ::recv(watched[i].fd, buffer.data(), buffer.size(), 0);
                open = got > 0 && echo(watched[i].fd, buffer.data(), size_t(got));
            }
            if (open) {
                ++i;
                continue;
            }
            ::close(watched[i].fd);
            watched.erase(watched.begin() + long(i));
        }
    }
    for (size_t i = 2; i < watched.size(); ++i) ::close(watched[i].fd);
}
