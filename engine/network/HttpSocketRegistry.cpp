/*
 * Tracks the sockets curl has open by standing in for its open and close calls. attach() gives
 * curl both callbacks with this registry as their data, so the registry must outlive the
 * connections made through it.
 */
#include "network/HttpSocketRegistry.h"

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace cocos2d {
namespace network {

void HttpSocketRegistry::attach(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, closeSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
}

std::vector<curl_waitfd> HttpSocketRegistry::waitList() const {
    std::vector<curl_waitfd> list;
    list.reserve(open_.size());
    // Waiting for readability is enough to notice a close by the server as well.
    for (curl_socket_t socket : open_) list.push_back({socket, CURL_WAIT_POLLIN, 0});
    return list;
}

// Sockets are not handed down to programs the engine starts.
curl_socket_t HttpSocketRegistry::openSocket(void* registry, curlsocktype, curl_sockaddr* address) {
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    // A failed open is not listed; curl gets CURL_SOCKET_BAD back and fails the connection.
    if (socket != CURL_SOCKET_BAD) static_cast<HttpSocketRegistry*>(registry)->open_.push_back(socket);
    return socket;
}

int HttpSocketRegistry::closeSocket(void* registry, curl_socket_t socket) {
    std::vector<curl_socket_t>& open = static_cast<HttpSocketRegistry*>(registry)->open_;
    // The number must leave the list, as the system may reuse it after the close.
    open.erase(std::remove(open.begin(), open.end(), socket), open.end());
    return ::close(socket);
}

} // namespace network
} // namespace cocos2d
