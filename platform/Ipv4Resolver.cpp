/*
 * Turns host texts into IPv4 addresses, by parsing where possible and otherwise by a lookup that
 * can be replaced. The checks run from strict to loose, so only a well-formed name reaches the
 * lookup. The installed lookup is shared between threads under one lock.
 */
#include "Ipv4Resolver.h"

#include <arpa/inet.h>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>

namespace platform {

namespace {

constexpr size_t maxHostNameLength = 253;
constexpr size_t maxLabelLength = 63;

std::optional<in_addr> systemLookup(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the list from repeating each address for every type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return address;
}

std::mutex lookupLock;
NameLookup installedLookup;

// Whether the text reads as an address without the name service ("::1",
// "127.1", "::1%lo").
bool isNumericHost(const std::string& host) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    ::freeaddrinfo(found);
    return true;
}

// Returns a copy, so the lookup runs after the lock is released and a slow one holds up nobody.
NameLookup currentLookup() {
    std::lock_guard<std::mutex> lock(lookupLock);
    return installedLookup ? installedLookup : NameLookup(systemLookup);
}

bool isLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A name of labels joined by dots, perhaps with the root's dot at the end.
bool isWellFormedHostName(std::string name) {
    // Only one final dot is dropped: "a.b." passes, while "a.." still ends in an empty label and
    // fails.
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name.empty() || name.size() > maxHostNameLength) return false;
    size_t labelLength = 0;
    for (const char c : name) {
        if (c == '.') {
            if (labelLength == 0) return false;
            labelLength = 0;
        } else if (!isLabelCharacter(c) || ++labelLength > maxLabelLength) {
            return false;
        }
    }
    return labelLength > 0;
}

} // namespace

void setNameLookup(NameLookup lookup) {
    std::lock_guard<std::mutex> lock(lookupLock);
    installedLookup = std::move(lookup);
}

std::optional<in_addr> resolveIpv4Address(const std::string& host) {
    // The C functions stop at a zero byte and would judge only the part before it.
    if (host.find('\0') != std::string::npos) return std::nullopt;
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
    if (::inet_aton(host.c_str(), &address) != 0) return std::nullopt;
    if (!isWellFormedHostName(host)) return std::nullopt;
    return currentLookup()(host);
}

bool isNameLookupReplaced() {
    std::lock_guard<std::mutex> lock(lookupLock);
    return static_cast<bool>(installedLookup);
}

std::string connectAddressFor(const std::string& host) {
    if (!isNameLookupReplaced() || host.find('\0') != std::string::npos || isNumericHost(host)) return host;
    const std::optional<in_addr> address = resolveIpv4Address(host);
    char text[INET_ADDRSTRLEN] = {};
    if (!address || !::inet_ntop(AF_INET, &*address, text, sizeof text)) return "";
    return text;
}

} // namespace platform
