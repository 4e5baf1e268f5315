#pragma once

#include <string>

namespace cocos2d {
namespace network {

// The URL as a browser sends it: leading and trailing spaces and control
// characters dropped, tabs and line breaks removed, and in its path, query
// and fragment every byte that may not stand there raw (controls, spaces,
// quotes, angle brackets and the like, bytes outside ASCII, such as the
// UTF-8 of other scripts) written as %XX. Escapes already there stay as
// they are; the scheme and authority are left alone.
std::string percentEncodeUrl(const std::string& url);

} // namespace network
} // namespace cocos2d
