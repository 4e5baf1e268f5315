/*
 * Walks the adapter list for the first IPv4 address that is not loopback, with the loopback text
 * as the answer when the list fails or has none.
 */
#include "HostAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace platform {

namespace {

bool isLoopbackIpv4(const sockaddr_in& address) { return (ntohl(address.sin_addr.s_addr) >> 24) == 127; }

} // namespace

std::string hostAddressText() {
    std::string text = "127.0.0.1";
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return text;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto& address = *reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (isLoopbackIpv4(address)) continue;
        char dotted[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof(dotted))) {
            text = dotted;
            break;
        }
    }
    ::freeifaddrs(list);
    return text;
}

} // namespace platform
