#include "network/UrlHost.h"

#include <arpa/inet.h>
#include <idn2.h>

#include <algorithm>
#include <cstdint>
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

int digitValue(char c, int base) {
    const int value = hexValue(c);
    return value < base ? value : -1;
}

// One number of an IPv4 address from `at` on, as curl reads it (strtoul
// with base 0: "0x7f" hexadecimal, "0177" octal, else decimal), `at` moved
// past it; false where no number starts or one passes 32 bits.
bool readIpv4Number(const std::string& text, size_t& at, uint64_t& value) {
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    int base = 10;
    if (text[at] == '0') {
        const bool hex = at + 2 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
                         hexValue(text[at + 2]) >= 0;
        base = hex ? 16 : 8;
        if (hex) at += 2;
    }
    value = 0;
    for (; at < text.size(); ++at) {
        const int digit = digitValue(text[at], base);
        if (digit < 0) break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (value > UINT32_MAX) return false;
    }
    return true;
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
    const std::string address = bracketed ? std::string() : ipv4AddressOf(written);
    if (!address.empty()) {
        name = address;
        return true;
    }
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
        // Only what an address's text holds: the system's reader stops at a NUL byte.
        in6_addr address{};
        char usual[INET6_ADDRSTRLEN] = {};
        if (name.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos ||
            inet_pton(AF_INET6, name.c_str(), &address) != 1 || !inet_ntop(AF_INET6, &address, usual, sizeof usual)) {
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
    // A character that maps to one of those ("／" to "/") is refused too, and
    // a name of characters that map to nothing (U+FE0F).
    if (name.empty() || !isAscii(name) || holdsForbiddenByte(name)) {
        error = "the host name's IDNA form is empty or holds a byte that may not stand in a host name";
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
    static const char hex[] = "0123456789ABCDEF";
    if (!zone.empty()) return "[" + name + "%25" + zone + "]";
    const std::string address = ipv4AddressOf(name);
    if (address.empty() || address == name) return hostText();
    const auto first = static_cast<unsigned char>(name[0]);
    return std::string{'%', hex[first >> 4], hex[first & 0xf]} + name.substr(1);
}

// The address bytes before the last number take one number each, the last
// number the rest ("127.1" is 127.0.0.1, "2130706433" too); four numbers at
// most.
std::string UrlHost::ipv4AddressOf(const std::string& written) {
    uint64_t numbers[4] = {};
    size_t count = 0;
    for (size_t at = 0;; ++at) {
        if (count == 4 || !readIpv4Number(written, at, numbers[count])) return "";
        ++count;
        if (at == written.size()) break;
        if (written[at] != '.') return "";
    }
    uint64_t address = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        if (numbers[i] > 0xff) return "";
        address = address << 8 | numbers[i];
    }
    const unsigned lastBits = 8 * static_cast<unsigned>(5 - count);
    if (numbers[count - 1] >> lastBits != 0) return "";
    address = address << lastBits | numbers[count - 1];
    return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xff) + "." +
           std::to_string(address >> 8 & 0xff) + "." + std::to_string(address & 0xff);
}

} // namespace network
} // namespace cocos2d
