#pragma once

#include <string>
#include <vector>

typedef struct x509_st X509;

namespace cocos2d {
namespace network {

// The host a TLS connection expects the server's certificate to be for,
// checked as curl checks it (so the engine's own connections and those of
// the HTTP client take the same certificates):
// - a host that is the usual text of an IPv4 address ("127.0.0.1") or the
//   text of an IPv6 address is that address; any other host is a name
//   without its trailing dot ("127.1" too: the forms a URL may write an
//   address in are read by UrlHost, which gives the address's usual text);
// - a certificate whose subjectAltName holds any DNS name or IP address is
//   for the names (for a name) or the addresses (for an address) it holds
//   there, and its common name does not count;
// - one whose subjectAltName holds neither (or that has none) is for what
//   its last common name holds: a name, or an address in the text of the
//   host (an IPv4 address in its usual text, an IPv6 address as the URL
//   writes it once UrlHost has read it, without its zone).
// A name outside ASCII is given in its IDNA form (UrlHost converts it).
// Names compare without regard to ASCII case and a trailing dot; a name
// beginning with "*." whose rest has a dot stands for any one label in
// front of its rest (never for an address).
class TlsExpectedHost {
public:
    explicit TlsExpectedHost(const std::string& host);

    bool isAddress() const { return !address_.empty(); }
    // The name as SNI carries it, in lower case; empty for an address.
    std::string serverName() const;
    bool matches(X509* certificate) const;

private:
    // Whether the subjectAltName held a DNS name or an IP address.
    bool matchesAltNames(X509* certificate, bool& held) const;
    bool matchesCommonName(X509* certificate) const;

    // The name, or the address in the text a common name must hold.
    std::string name_;
    // The address's bytes in network order; empty for a name.
    std::vector<unsigned char> address_;
};

} // namespace network
} // namespace cocos2d
