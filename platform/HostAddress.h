#pragma once

#include <string>

namespace platform {

// This host's IPv4 address as dotted text: the first address of the
// machine's adapters (in the system's order) outside 127.0.0.0/8, else
// "127.0.0.1". The host name is not resolved: Debian maps it to 127.0.1.1.
std::string hostAddressText();

} // namespace platform
