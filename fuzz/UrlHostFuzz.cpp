// The URL host reader over any text, bracketed (an IPv6 address) or not: a
// host it reads is ASCII that may stand in a host (no escape, separator,
// space or control byte), an address keeps a zone of its own characters
// only, and the host as a URL for another client writes it reads again as
// the same host. A text that reads as an IPv4 address gives the usual text
// of one, which reads as itself.
#include "FuzzCheck.h"
#include "network/UrlHost.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

using cocos2d::network::UrlHost;

namespace {

bool standsInHost(unsigned char c) {
    return c > 0x20 && c < 0x7f && std::strchr("/?#@[]\\%\"<> ", c) == nullptr;
}

void check(const std::string& text, bool bracketed) {
    UrlHost host;
    std::string error;
    if (!host.read(text, bracketed, error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    FUZZ_CHECK(!host.name.empty());
    FUZZ_CHECK(std::all_of(host.name.begin(), host.name.end(), [bracketed](unsigned char c) {
        return bracketed ? (c == ':' || c == '.' || std::isxdigit(c)) : standsInHost(c) && c != ':';
    }));
    FUZZ_CHECK(std::all_of(host.zone.begin(), host.zone.end(), standsInHost));
    std::string written = host.urlHostText();
    if (bracketed) written = written.substr(1, written.size() - 2);
    UrlHost again;
    FUZZ_CHECK(again.read(written, bracketed, error));
    FUZZ_CHECK(again.name == host.name && again.zone == host.zone);
}

void checkAddress(const std::string& text) {
    const std::string address = UrlHost::ipv4AddressOf(text);
    if (address.empty()) return;
    in_addr bytes{};
    FUZZ_CHECK(inet_pton(AF_INET, address.c_str(), &bytes) == 1);
    FUZZ_CHECK(UrlHost::ipv4AddressOf(address) == address);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check(text, true);
    checkAddress(text);
    return 0;
}
