#pragma once

#include <functional>
#include <netinet/in.h>
#include <optional>
#include <string>

namespace platform {

// Looks a host name up: the first IPv4 address it has, or nothing.
using NameLookup = std::function<std::optional<in_addr>(const std::string& name)>;

// Replaces the system's name service for every later resolution (tests give
// one that knows only the names they choose); an empty lookup puts the
// system's back.
void setNameLookup(NameLookup lookup);

// The IPv4 address of a host text: the text itself when it is a dotted quad
// ("127.0.0.1"); nothing for any other text that reads as a number ("127.1",
// "2147483648", "0x7f000001"), which the C library would turn into some
// address; otherwise what the name lookup gives for a well-formed host name
// (letters, digits, hyphens and dots, labels of at most 63 characters, 253
// in all). Nothing when none of it works. Texts of any length are safe; this
// may wait for the name service.
std::optional<in_addr> resolveIpv4Address(const std::string& host);

// Whether a lookup given to setNameLookup stands for the system's.
bool isNameLookupReplaced();

// What a client that resolves names on its own (curl, libwebsockets) is to
// connect to for a host: the host itself, unless a replaced lookup stands
// for the system's; then a name (any host that is no numeric address) goes
// as the address the lookup gives it in dotted text, or as "" when it
// gives none, which no connection reaches.
std::string connectAddressFor(const std::string& host);

} // namespace platform
