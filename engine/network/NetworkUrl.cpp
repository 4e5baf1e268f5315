/*
 * Splits an absolute URL into scheme, host, port and path, and cuts the stored path into the
 * pieces a request needs. parse() fills the fields as it goes and returns at the first part it
 * refuses, so after false they may be half written. The accessors below only read the stored path
 * and so rely on an earlier successful parse().
 */
#include "network/NetworkUrl.h"

#include "base/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace cocos2d {
namespace network {

namespace {

int defaultPort(const std::string& scheme) {
    // Zero marks a scheme outside these four, which parse() refuses. The comparison is exact, so
    // the scheme has to be lower-cased first.
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    return 0;
}

bool allDigits(const std::string& text) {
    // Five digits at most keep the later atoi from overflowing; 99999 passes here and fails the
    // range check in parse().
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Text that would break the request line or a header it goes into.
bool hasControlOrSpace(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

} // namespace

bool NetworkUrl::parse(const std::string& text) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return false;
    scheme = text.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    port = defaultPort(scheme);
    if (port == 0) return false;

    const size_t authorityStart = schemeEnd + 3;
    const size_t pathStart = text.find_first_of("/?#", authorityStart);
    const std::string authority = text.substr(authorityStart, pathStart == std::string::npos ? std::string::npos
                                                                                                : pathStart - authorityStart);
    path = pathStart == std::string::npos ? "/" : text.substr(pathStart);
    if (!path.empty() && path[0] != '/') path.insert(path.begin(), '/');

    size_t hostEnd = authority.size();
    const bool bracketed = !authority.empty() && authority[0] == '[';
    std::string written;
    if (bracketed) {
        hostEnd = authority.find(']');
        if (hostEnd == std::string::npos) return false;
        written = authority.substr(1, hostEnd - 1);
        // Steps past the bracket: for "[::1]:8080" hostEnd becomes 5, the index of the port's
        // colon.
        ++hostEnd;
    } else {
        hostEnd = authority.find(':');
        if (hostEnd == std::string::npos) hostEnd = authority.size();
        written = authority.substr(0, hostEnd);
    }
    if (written.empty() || written.find_first_of(" @") != std::string::npos || hasControlOrSpace(path + written)) {
        return false;
    }
    std::string error;
    if (!host.read(written, bracketed, error)) {
        log("network: the host of a URL cannot be used: %s", error.c_str());
        return false;
    }
    if (hostEnd < authority.size()) {
        if (authority[hostEnd] != ':') return false;
        const std::string portText = authority.substr(hostEnd + 1);
        if (!allDigits(portText)) return false;
        port = std::atoi(portText.c_str());
        if (port < 1 || port > 65535) return false;
    }
    return true;
}

std::string NetworkUrl::pathOnly() const { return path.substr(0, path.find_first_of("?#")); }

std::string NetworkUrl::requestTarget() const { return path.substr(0, path.find('#')); }

std::string NetworkUrl::query() const {
    const size_t fragment = path.find('#');
    const size_t start = path.find('?');
    // Without a fragment, npos is larger than the position of the "?", so the query stands. In
    // "/a#b?c" the "?" at 4 lies behind the "#" at 2 and belongs to the fragment.
    if (start == std::string::npos || start > fragment) return std::string();
    return path.substr(start + 1, fragment == std::string::npos ? std::string::npos : fragment - start - 1);
}

} // namespace network
} // namespace cocos2d
