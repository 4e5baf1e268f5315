/*
 * Trims the URL, then walks it once from the end of its authority, moving from path to query to
 * fragment and escaping what the current part may not hold raw. Text without "://" comes back
 * trimmed only.
 */
#include "network/UrlPercentEncoding.h"

#include <algorithm>

namespace cocos2d {
namespace network {

namespace {

enum class UrlPart { PATH, QUERY, FRAGMENT };

bool isUrlControlOrSpace(unsigned char c) { return c <= ' '; }

// The bytes each part writes as escapes beyond controls, spaces and those
// outside ASCII.
bool needsUrlEscape(unsigned char c, UrlPart part) {
    // "%" is not in any of these lists, so an escape already written, such as "%20", is not
    // escaped a second time.
    if (c <= ' ' || c >= 0x7f || c == '"' || c == '<' || c == '>') return true;
    switch (part) {
    case UrlPart::PATH: return c == '`' || c == '{' || c == '}';
    case UrlPart::QUERY: return c == '\'';
    case UrlPart::FRAGMENT: return c == '`';
    }
    return false;
}

std::string trimmedUrl(const std::string& url) {
    size_t begin = 0;
    size_t end = url.size();
    while (begin < end && isUrlControlOrSpace(url[begin])) ++begin;
    while (end > begin && isUrlControlOrSpace(url[end - 1])) --end;
    std::string kept;
    kept.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        if (url[i] != '\t' && url[i] != '\n' && url[i] != '\r') kept += url[i];
    }
    return kept;
}

} // namespace

std::string percentEncodeUrl(const std::string& url) {
    static const char hex[] = "0123456789ABCDEF";
    const std::string text = trimmedUrl(url);
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) return text;
    // With no "/", "?" or "#" after the authority this is the text's size: the whole text is
    // copied and the loop does not run.
    const size_t restStart = std::min(text.find_first_of("/?#", schemeEnd + 3), text.size());
    std::string encoded = text.substr(0, restStart);
    UrlPart part = UrlPart::PATH;
    for (size_t i = restStart; i < text.size(); ++i) {
        const unsigned char c = text[i];
        // Only the first "?" starts the query; a later one is copied as it stands.
        if (c == '?' && part == UrlPart::PATH) {
            part = UrlPart::QUERY;
        } else if (c == '#' && part != UrlPart::FRAGMENT) {
            part = UrlPart::FRAGMENT;
        } else if (needsUrlEscape(c, part)) {
            encoded += '%';
            // The byte 0xC3 gives "%C3": 12 picks "C", 3 picks "3".
            encoded += hex[c >> 4];
            encoded += hex[c & 0xf];
            continue;
        }
        encoded += static_cast<char>(c);
    }
    return encoded;
}

} // namespace network
} // namespace cocos2d
