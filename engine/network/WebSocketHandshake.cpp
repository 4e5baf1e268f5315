/*
 * Builds the HTTP/1.1 upgrade request of a WebSocket client and judges the server's answer to it.
 * The constructor fixes the base64 key that request() sends and check() later verifies the answer
 * against, so both must run on the same object. receive() gathers bytes in received_ until the
 * head is complete, then cuts the head off and hands it to check(). What follows the head stays in
 * received_ for takeRest(), which belongs after ACCEPTED: called sooner, it would carry off a
 * partial head.
 */
#include "network/WebSocketHandshake.h"

#include "base/Base64.h"
#include "base/SecureRandom.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <openssl/evp.h>

namespace cocos2d {
namespace network {

namespace {

// RFC 6455 fixes this text; acceptFor() must append it byte for byte, or no correct answer would
// match.
constexpr char acceptGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr char headEnd[] = "\r\n\r\n";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    // A blank text stops here, since substr() throws when it starts at npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The comma-separated tokens of a header value, lower-cased.
std::vector<std::string> tokensOf(const std::string& value) {
    std::vector<std::string> tokens;
    size_t start = 0;
    // With <= an empty value still gives one empty token, and "a," gives "a" and "". The loop ends
    // because the last token moves start to size + 1.
    while (start <= value.size()) {
        const size_t comma = std::min(value.find(',', start), value.size());
        tokens.push_back(lowerCase(trimmed(value.substr(start, comma - start))));
        start = comma + 1;
    }
    return tokens;
}

bool hasToken(const std::string& value, const std::string& token) {
    const std::vector<std::string> tokens = tokensOf(value);
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// Header names lower-cased; a header given twice has its values joined by
// commas. A line that starts with a space or a tab continues the value of
// the header before it (an old-style folded line), joined by a space; one
// before any header is dropped.
std::map<std::string, std::string> headersOf(const std::string& head, size_t from) {
    std::map<std::string, std::string> headers;
    // Points into the map across iterations, which is sound because std::map never moves its
    // elements on insertion.
    std::string* value = nullptr;
    while (from < head.size()) {
        size_t end = head.find("\r\n", from);
        if (end == std::string::npos) end = head.size();
        const std::string line = head.substr(from, end - from);
        from = end + 2;
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            const std::string continued = trimmed(line);
            if (value && !continued.empty()) *value += (value->empty() ? "" : " ") + continued;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // A repeated name finds its earlier value: "keep-alive" and then "Upgrade" under
        // Connection become "keep-alive,Upgrade", which hasToken() splits again.
        value = &headers[lowerCase(trimmed(line.substr(0, colon)))];
        *value += (value->empty() ? "" : ",") + trimmed(line.substr(colon + 1));
    }
    return headers;
}

} // namespace

WebSocketHandshake::WebSocketHandshake(std::string target, std::string host, std::vector<std::string> protocols,
                                       const Key& key)
    : target_(std::move(target)), host_(std::move(host)), protocols_(std::move(protocols)),
      key_(base64::encode(key.data(), key.size())) {}

std::string WebSocketHandshake::protocolHeader(const std::vector<std::string>& protocols) {
    std::string text;
    for (const std::string& protocol : protocols) text += (text.empty() ? "" : ", ") + protocol;
    return text;
}

WebSocketHandshake::Key WebSocketHandshake::randomKey() {
    Key key{};
    fillSecureRandom(key.data(), key.size());
    return key;
}

std::string WebSocketHandshake::request() const {
    std::string text = "GET " + target_ + " HTTP/1.1\r\nHost: " + host_ +
                       "\r\nPragma: no-cache\r\nCache-Control: no-cache"
                       "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key_ +
                       "\r\nSec-WebSocket-Version: 13\r\nOrigin: http://" + host_ + "\r\n";
    // Left out when nothing is offered; check() then refuses whatever subprotocol the server
    // names.
    if (!protocols_.empty()) text += "Sec-WebSocket-Protocol: " + protocolHeader(protocols_) + "\r\n";
    return text + "\r\n";
}

WebSocketHandshake::Progress WebSocketHandshake::receive(const char* bytes, std::size_t length) {
    // The four-byte end mark may arrive split, so the search backs up three bytes: with 10 bytes
    // held, the last three "\r\n\r", it starts at 7 and finds the mark once "\n" comes.
    const size_t searchFrom = received_.size() < 3 ? 0 : received_.size() - 3;
    received_.append(bytes, length);
    const size_t end = received_.find(headEnd, searchFrom);
    // Frames that arrive along with the head don't count towards its limit; until the end is
    // found, all bytes held do.
    const size_t headLength = end == std::string::npos ? received_.size() : end + 4;
    if (headLength > maxResponseHeadBytes) {
        return refuse("an answer head longer than " + std::to_string(maxResponseHeadBytes) + " bytes");
    }
    if (end == std::string::npos) return Progress::INCOMPLETE;
    // Keeps the first "\r\n" of the end mark, so check() finds a line end even when the answer is
    // a status line without headers.
    const std::string head = received_.substr(0, end + 2);
    received_.erase(0, end + 4);
    return check(head);
}

std::string WebSocketHandshake::takeRest() {
    std::string rest;
    rest.swap(received_);
    return rest;
}

WebSocketHandshake::Progress WebSocketHandshake::check(const std::string& head) {
    const size_t lineEnd = head.find("\r\n");
    if (!checkStatusLine(head.substr(0, lineEnd))) return refuse("the answer \"" + head.substr(0, lineEnd) + "\"");
    auto headers = headersOf(head, lineEnd + 2);
    // A missing header reads as an empty string, whose one empty token doesn't match, so absence
    // is refused too.
    if (!hasToken(headers["upgrade"], "websocket")) return refuse("no Upgrade: websocket in the answer");
    if (!hasToken(headers["connection"], "upgrade")) return refuse("no Connection: Upgrade in the answer");
    // Compared with its case intact, as base64 distinguishes upper and lower case.
    if (headers["sec-websocket-accept"] != acceptFor(key_)) return refuse("a wrong Sec-WebSocket-Accept");
    if (!headers["sec-websocket-extensions"].empty()) return refuse("an extension that was not offered");
    const std::string& chosen = headers["sec-websocket-protocol"];
    if (!chosen.empty() && std::find(protocols_.begin(), protocols_.end(), chosen) == protocols_.end()) {
        return refuse("the subprotocol \"" + chosen + "\" that was not offered");
    }
    return Progress::ACCEPTED;
}

WebSocketHandshake::Progress WebSocketHandshake::refuse(std::string why) {
    refusal_ = std::move(why);
    return Progress::REFUSED;
}

// "HTTP/1.1 101 Switching Protocols": the reason phrase may be anything.
bool WebSocketHandshake::checkStatusLine(const std::string& line) {
    // The code must end the line or be followed by a space: in "HTTP/1.1 101" the space is at 8
    // and the size is 12, which passes, while "HTTP/1.1 1010" has a "0" at 12 and fails.
    return line.rfind("HTTP/", 0) == 0 && line.find(' ') != std::string::npos &&
           line.compare(line.find(' ') + 1, 3, "101") == 0 &&
           (line.size() == line.find(' ') + 4 || line[line.find(' ') + 4] == ' ');
}

std::string WebSocketHandshake::acceptFor(const std::string& key) {
    const std::string source = key + acceptGuid;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // SHA-1 fills 20 bytes of the buffer, and size limits the encoding to those, giving 28
    // characters.
    EVP_Digest(source.data(), source.size(), digest, &size, EVP_sha1(), nullptr);
    return base64::encode(digest, size);
}

} // namespace network
} // namespace cocos2d
