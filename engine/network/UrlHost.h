#pragma once

#include <string>

namespace cocos2d {
namespace network {

// The host of a URL as curl reads it, so that every connection of the
// engine looks up, names (SNI, the Host header) and checks the certificate
// of the same host as the HTTP client:
// - an IPv6 address (written in brackets, given here without them) loses
//   its zone ("%25lo", or "%lo" as curl also takes it), which is kept apart
//   for the connection and the URLs of other clients, and is written in its usual text where that is
//   shorter than the URL's text, else as the URL writes it;
// - any other host is percent-decoded ("loc%61lhost" is "localhost"), and
//   a name holding bytes outside ASCII becomes its IDNA form ("bücher.test"
//   is "xn--bcher-kva.test"), converted from UTF-8 as curl converts it with
//   libidn2 (UTS #46 non-transitional, transitional where that fails),
//   whatever the locale.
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
    // brackets); with the zone, for a URL that another client reads.
    std::string hostText() const;
    std::string urlHostText() const;
};

} // namespace network
} // namespace cocos2d
