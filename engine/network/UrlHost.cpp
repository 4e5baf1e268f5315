#include "network/UrlHost.h"

#include <arpa/inet.h>
#include <idn2.h>

#include <algorithm>
#include <cstring>

namespace cocos2d {
namespace network {

namespace {

// The longest zone curl takes.
constexpr size_t maxZoneLength = 15;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The text with its %XX escapes decoded; false at a "%" without two hex
// digits after it.
bool percentDecoded(const std::string& text, std::string& decoded) {
    decoded.clear();
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        const int high = at + 2 < text.size() ? hexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[at + 2]) : -1;
        if (low < 0) return false;
        decoded += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return true;
}

// Bytes that may not stand in a host name, as curl refuses them.
bool holdsForbiddenByte(const std::string& name) {
    static const char forbidden[] = " \r\n\t/:#?!@{}[]\\$'\"^`*<>=;,+&()%";
    return std::any_of(name.begin(), name.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f || std::memchr(forbidden, c, sizeof forbidden - 1) != nullptr;
    });
}

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

bool isZoneCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The IDNA form of a UTF-8 name, with the flags curl 7.88 gives libidn2.
bool idnaForm(const std::string& name, std::string& converted, std::string& error) {
    char* output = nullptr;
    const auto* input = reinterpret_cast<const uint8_t*>(name.c_str());
    int result = idn2_lookup_u8(input, reinterpret_cast<uint8_t**>(&output), IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    if (result != IDN2_OK) result = idn2_lookup_u8(input, reinterpret_cast<uint8_t**>(&output), IDN2_TRANSITIONAL);
    if (result != IDN2_OK) {
        error = std::string("the host name has no IDNA form (") + idn2_strerror(result) +
                "): write it in its xn-- form";
        return false;
    }
    converted = output;
    idn2_free(output);
    return true;
}

} // namespace

bool UrlHost::read(const std::string& written, bool bracketed, std::string& error) {
    zone.clear();
    if (bracketed) {
        const size_t percent = written.find('%');
        name = written.substr(0, percent);
        if (percent != std::string::npos) {
            const bool escaped = written.compare(percent, 3, "%25") == 0;
            zone = written.substr(percent + (escaped ? 3 : 1));
            if (zone.empty() || zone.size() > maxZoneLength || !std::all_of(zone.begin(), zone.end(), isZoneCharacter)) {
                error = "the IPv6 address has an unusable zone";
                return false;
            }
        }
        in6_addr address{};
        char usual[INET6_ADDRSTRLEN] = {};
        if (inet_pton(AF_INET6, name.c_str(), &address) != 1 || !inet_ntop(AF_INET6, &address, usual, sizeof usual)) {
            error = "the host in brackets is no IPv6 address";
            return false;
        }
        if (std::strlen(usual) < name.size()) name = usual;
        return true;
    }
    std::string decoded;
    if (!percentDecoded(written, decoded)) {
        error = "the host name holds a bad escape";
        return false;
    }
    return readName(decoded, error);
}

bool UrlHost::readName(const std::string& decoded, std::string& error) {
    zone.clear();
    if (decoded.empty() || holdsForbiddenByte(decoded)) {
        error = "the host name holds a byte that may not stand in a host name";
        return false;
    }
    if (isAscii(decoded)) {
        name = decoded;
        return true;
    }
    if (!idnaForm(decoded, name, error)) return false;
    // A character that maps to one of those ("／" to "/") is refused too.
    if (!isAscii(name) || holdsForbiddenByte(name)) {
        error = "the host name's IDNA form holds a byte that may not stand in a host name";
        return false;
    }
    return true;
}

std::string UrlHost::connectText() const {
    in6_addr address{};
    const bool linkLocal = !zone.empty() && inet_pton(AF_INET6, name.c_str(), &address) == 1 &&
                           IN6_IS_ADDR_LINKLOCAL(&address);
    return linkLocal ? name + "%" + zone : name;
}

std::string UrlHost::hostText() const { return name.find(':') != std::string::npos ? "[" + name + "]" : name; }

std::string UrlHost::urlHostText() const {
    return zone.empty() ? hostText() : "[" + name + "%25" + zone + "]";
}

} // namespace network
} // namespace cocos2d
