#pragma once

#include <netinet/in.h>
#include <optional>
#include <string>

namespace platform {

// The IPv4 address of a host text: the text itself when it is a dotted
// address (the classic forms inet_aton takes, such as "127.1"), else the
// first IPv4 address the name service gives. Empty when neither works. Texts
// of any length are safe; this may wait for the name service.
std::optional<in_addr> resolveIpv4Address(const std::string& host);

} // namespace platform
