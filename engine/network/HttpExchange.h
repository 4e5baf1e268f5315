#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

// A request as the HTTP client's thread carries it out: plain data, copied
// from a request object when it is sent (or made by a caller that never
// makes one), so that the thread touches no engine object.
struct HttpExchangeRequest {
    // The method it goes out with, and whether the body goes with it.
    std::string method = "GET";
    bool sendsBody = false;
    std::string url;
    std::vector<char> body;
    // Each line a header name, ": " and its value.
    std::vector<std::string> headers;
    // See HttpRequest: a file a successful body streams into, the most body
    // bytes taken (the client's own cap when 0), the longest the whole
    // transfer may take (none when 0).
    std::string responseFile;
    size_t maxResponseBytes = 0;
    std::chrono::milliseconds deadline{0};
    // Called on the client's thread with the final answer's status code and
    // header block once the block is read whole, before any of its body
    // (not for an interim answer, a redirect followed or an answer that
    // fails at its headers): why the transfer is to fail there, or empty to
    // go on. It holds plain data only.
    std::function<std::string(long code, const std::vector<char>& header)> headersArrived;
};

// The failure of a 206 answer whose Content-Range places its part anywhere
// but after the bytes of the response file or over it from its start.
constexpr char misplacedPartFailure[] = "a part that does not continue the response file";

// What came of one: a transfer that did not complete has succeed unset and
// code -1. The header bytes are those of the final response after
// redirects, status line included.
struct HttpExchangeOutcome {
    bool succeed = false;
    long code = -1;
    std::vector<char> header;
    std::vector<char> body;
    std::string error;
};

} // namespace network
} // namespace cocos2d
