#pragma once

#include <curl/curl.h>
#include <vector>

namespace cocos2d {
namespace network {

// The sockets of the HTTP client's connections, which curl opens and closes
// through it: those of finished transfers stay open in curl's connection
// cache for the next transfer to their server, and curl looks at them again
// only when a new transfer wants a connection. Used on the client's worker
// thread only.
class HttpSocketRegistry {
public:
    HttpSocketRegistry() = default;
    HttpSocketRegistry(const HttpSocketRegistry&) = delete;
    HttpSocketRegistry& operator=(const HttpSocketRegistry&) = delete;

    // Makes the transfer's handle open and close its sockets here.
    void attach(CURL* easy);
    // Every open socket, to wait on for bytes or a close; with no transfer
    // under way, each is a connection kept in the cache, and any news on
    // one (the server closed it, or sent what no request asked for) means
    // it cannot serve another request.
    std::vector<curl_waitfd> waitList() const;

private:
    static curl_socket_t openSocket(void* registry, curlsocktype purpose, curl_sockaddr* address);
    static int closeSocket(void* registry, curl_socket_t socket);

    std::vector<curl_socket_t> open_;
};

} // namespace network
} // namespace cocos2d
