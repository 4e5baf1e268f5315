// The URL host reader over any text, bracketed (an IPv6 address) or not: a
// host it reads is ASCII that may stand in a host (no escape, separator,
// space or control byte), an address keeps a zone of its own characters
// only, and what it gives reads again as itself.
#include "FuzzCheck.h"
#include "network/UrlHost.h"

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
    UrlHost again;
    FUZZ_CHECK(again.read(host.name, bracketed, error));
    FUZZ_CHECK(again.name == host.name && again.zone.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text, false);
    check(text, true);
    return 0;
}
