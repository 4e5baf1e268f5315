#pragma once

#include <string>

namespace cocos2d {
namespace network {

// The host of a URL as curl reads it, so that every connection of the
// engine looks up, names (SNI, the Host header) and checks the certificate
// of the same host as the HTTP client:
// - a host the URL writes as an IPv4 address, in the short forms too
//   ("127.1", "0x7f.1", "2130706433", "0177.0.0.1"), is that address in its
//   usual text ("127.0.0.1");
// - an IPv6 address (written in brackets, given here without them) loses
//   its zone ("%25lo", or "%lo" as curl also takes it), which is kept apart
//   for the connection and the URLs of other clients, and is written in its usual text where that is
//   shorter than the URL's text, else as the URL writes it;
// - any other host is percent-decoded ("loc%61lhost" is "localhost"), and
//   a name holding bytes outside ASCII becomes its IDNA form ("bücher.test"
//   is "xn--bcher-kva.test"), converted from UTF-8 as curl converts it with
//   libidn2 (UTS #46 non-transitional, transitional where that fails),
//   whatever the locale. Such a name stays a name, even where its text now
//   reads as an address ("127%2E1" and "127。1" are the name "127.1").
// A host that cannot be read so (a bad escape or zone, a byte that may not
// stand in a host, a name that does not convert) is refused with the reason.
struct UrlHost {
    std::string name;
    std::string zone;

    bool read(const std::string& written, bool bracketed, std::string& error);
    // The same for a host name already percent-decoded.
    bool readName(const std::string& decoded, std::string& error);

    // The text a connection is made to: the name, with the zone of a
    // link-local address (the system reads a zone only there: any other
    // address is the same host without it).
    std::string connectText() const;
    // The host as a URL or a Host header writes it (an IPv6 address in
    // brackets); with the zone, for a URL that another client reads, where a
    // name that would read as an address has its first character escaped
    // ("%3127.1"), so that it reads again as the same name.
    std::string hostText() const;
    std::string urlHostText() const;

    // The usual text of the IPv4 address that a URL's host, as written
    // there, stands for as curl reads it: up to four numbers, each decimal,
    // octal ("0177") or hexadecimal ("0x7f"), the last filling the bytes the
    // others leave; empty for any other text.
    static std::string ipv4AddressOf(const std::string& written);
};

} // namespace network
} // namespace cocos2d
