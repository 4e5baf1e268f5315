#pragma once

#include <arpa/inet.h>
#include <netdb.h>

// Whether "localhost" resolves to 127.0.0.1 before any other address, as the
// peers listen there only.
inline bool localhostIsIpv4Loopback() {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo("localhost", nullptr, &hints, &found) != 0) return false;
    const bool loopback = found->ai_family == AF_INET &&
                          reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    freeaddrinfo(found);
    return loopback;
}
