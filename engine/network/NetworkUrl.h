#pragma once

#include "network/UrlHost.h"

#include <string>

namespace cocos2d {
namespace network {

// The parts of an absolute URL "scheme://host[:port][/path]" that the
// network clients use. The scheme is lower-cased; the host is read as curl
// reads it (see UrlHost); the path keeps its query and is "/" when absent;
// the port is the scheme's default when absent.
struct NetworkUrl {
    std::string scheme;
    UrlHost host;
    int port = 0;
    std::string path;

    // False for text that is no such URL, a port outside 1..65535, a host
    // that UrlHost refuses (logged with the reason), or a path holding
    // spaces or control characters.
    bool parse(const std::string& text);
    bool isSecure() const { return scheme == "https" || scheme == "wss"; }
    // The path up to its query or fragment, and the query without its "?"
    // and fragment (empty when there is none).
    std::string pathOnly() const;
    std::string query() const;
    // The path with its query, as a request line names it: the fragment
    // stays with the client.
    std::string requestTarget() const;
};

} // namespace network
} // namespace cocos2d
