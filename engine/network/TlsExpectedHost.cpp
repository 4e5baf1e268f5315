#include "network/TlsExpectedHost.h"

#include <arpa/inet.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace cocos2d {
namespace network {

namespace {

// The address a host is, as curl's TLS checks decide it: the usual text of
// an IPv4 address ("127.0.0.1"; "127.1" is a name there, as a URL's host
// only reads as an address where the URL writes it so, and UrlHost gives it
// in its usual text then), or the text of an IPv6 address: its bytes, and
// in `text` the text a common name must hold for it, the host as it is
// ("::FFFF:7F00:1" and "0::1" stay as they are written); empty for a name.
std::vector<unsigned char> addressOf(const std::string& host, std::string& text) {
    unsigned char bytes[sizeof(in6_addr)] = {};
    const bool v4 = inet_pton(AF_INET, host.c_str(), bytes) == 1;
    if (!v4 && inet_pton(AF_INET6, host.c_str(), bytes) != 1) return {};
    text = host;
    return std::vector<unsigned char>(bytes, bytes + (v4 ? sizeof(in_addr) : sizeof(in6_addr)));
}

// A name without the dot that ends a fully qualified one.
std::string withoutTrailingDot(std::string name) {
    if (name.size() > 1 && name.back() == '.') name.pop_back();
    return name;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Whether a name of the certificate stands for the host: the same name, or
// a "*." pattern whose rest holds a dot, standing for the first label of a
// name (never of an address) with the same rest.
bool namesHost(std::string pattern, const std::string& host, bool hostIsAddress) {
    pattern = withoutTrailingDot(pattern);
    if (pattern.empty() || host.empty()) return false;
    if (pattern.compare(0, 2, "*.") != 0) return sameIgnoringCase(pattern, host);
    if (hostIsAddress) return false;
    const size_t patternRest = pattern.find('.');
    if (pattern.rfind('.') == patternRest) return sameIgnoringCase(pattern, host);
    const size_t hostRest = host.find('.');
    return hostRest != std::string::npos && sameIgnoringCase(pattern.substr(patternRest), host.substr(hostRest));
}

// The text of an ASN.1 string as UTF-8; empty when it holds a NUL byte or
// does not convert.
std::string utf8Of(const ASN1_STRING* value) {
    unsigned char* converted = nullptr;
    const int length = ASN1_STRING_to_UTF8(&converted, value);
    if (length < 0) return "";
    std::string text(reinterpret_cast<const char*>(converted), static_cast<size_t>(length));
    OPENSSL_free(converted);
    return text.find('\0') == std::string::npos ? text : "";
}

} // namespace

TlsExpectedHost::TlsExpectedHost(const std::string& host) : address_(addressOf(host, name_)) {
    if (address_.empty()) name_ = withoutTrailingDot(host);
}

// As curl sends it: in lower case (the name is without its trailing dot).
std::string TlsExpectedHost::serverName() const {
    std::string lower = isAddress() ? std::string() : name_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool TlsExpectedHost::matches(X509* certificate) const {
    bool held = false;
    if (matchesAltNames(certificate, held)) return true;
    return !held && matchesCommonName(certificate);
}

// Entries of other kinds (mail addresses, URIs) neither match nor count.
bool TlsExpectedHost::matchesAltNames(X509* certificate, bool& held) const {
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
    if (!names) return false;
    bool matched = false;
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && !matched; ++i) {
        const GENERAL_NAME* entry = sk_GENERAL_NAME_value(names, i);
        if (entry->type != GEN_DNS && entry->type != GEN_IPADD) continue;
        held = true;
        const unsigned char* bytes = ASN1_STRING_get0_data(entry->d.ia5);
        const size_t length = static_cast<size_t>(ASN1_STRING_length(entry->d.ia5));
        if (entry->type == GEN_IPADD) {
            matched = isAddress() && length == address_.size() && std::memcmp(bytes, address_.data(), length) == 0;
        } else {
            const std::string name(reinterpret_cast<const char*>(bytes), length);
            matched = !isAddress() && name.find('\0') == std::string::npos && namesHost(name, name_, false);
        }
    }
    GENERAL_NAMES_free(names);
    return matched;
}

// Of several common names, the last counts.
bool TlsExpectedHost::matchesCommonName(X509* certificate) const {
    const X509_NAME* subject = X509_get_subject_name(certificate);
    int last = -1;
    for (int at = -1; (at = X509_NAME_get_index_by_NID(subject, NID_commonName, at)) >= 0;) last = at;
    if (last < 0) return false;
    const std::string commonName = utf8Of(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, last)));
    return namesHost(commonName, name_, isAddress());
}

} // namespace network
} // namespace cocos2d
