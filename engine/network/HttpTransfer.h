#pragma once

#include "network/HttpContentLength.h"
#include "network/HttpExchange.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <curl/curl.h>
#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
namespace network {

class HttpContentDecoder;

// One request on its way through the HTTP client: the easy handle with
// everything it points to, and the outcome it fills. Made by the thread
// that sends the request, driven by the client's worker, which hands the
// outcome to `finished`. It holds plain data only: the engine objects of a
// request sent by a script stay with the main thread.
//
// Redirects are followed here rather than by curl, so that the method
// changes as browsers change it: 303 makes every method but HEAD a GET
// without a body, 301 and 302 make a POST one, 307 and 308 keep both; the
// header lines of a body that is dropped (Content-Type, Content-Language,
// Content-Encoding, Content-Location) go with it. Authorization and Cookie
// header lines do not follow to another origin. Compressed bodies are
// decoded here too, so that one whose stream did not end counts as cut off;
// a redirect that is followed is followed as soon as its headers are read,
// its body never read. A redirect that cannot be followed (its Location no
// http:// or https:// URL) and an answer whose Content-Length cannot frame
// its body fail at their headers, their body never read. https:// servers
// are checked against the authorities the engine's TLS connections trust
// (see TlsTrust).
class HttpTransfer {
public:
    // Seconds to wait for a connection, and seconds a transfer may stall
    // without a byte.
    struct Timeouts {
        long connectSeconds;
        long readSeconds;
    };

    using Finished = std::function<void(HttpExchangeOutcome&&)>;

    // `key` names the transfer for cancel(); `finished` takes the outcome
    // on the worker, once.
    HttpTransfer(HttpExchangeRequest request, const void* key, Finished finished);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    const void* key() const { return key_; }
    // Null until the transfer starts.
    CURL* easy() const { return easy_; }
    // The scheme, host and port of the exchange under way, lower-cased.
    const std::string& server() const { return server_; }

    // Reads the request's target and starts its deadline, as it is queued;
    // the easy handle waits for start().
    void prepare(const Timeouts& timeouts);
    // Makes the easy handle, as the transfer is about to run (the first time).
    CURL* start();
    // The time the request's deadline leaves, counted from prepare() and
    // negative once it has passed; the longest there is without a deadline.
    std::chrono::milliseconds timeLeft() const;
    // Gives the exchange about to start what is left of the deadline.
    void setTimeLeft();
    // With the handle out of its multi handle after a finished exchange:
    // true when the answer is a redirect to follow, the handle then set up
    // for its target.
    bool followRedirect();
    // Fills in the response's outcome, a failure when `result` or what
    // arrived says the transfer did not complete.
    void finish(CURLcode result);
    // Fills in a failed response for a transfer ended before its end.
    void finishEarly(const std::string& why);
    // Hands the outcome filled in by finish() or finishEarly() over.
    void deliver();

private:
    static CURLcode onTlsContext(CURL* easy, void* context, void* user);
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);

    bool takeBody(const char* data, size_t size);
    bool headersEnded();
    std::string targetOf(const std::string& location) const;
    bool keepDecoded(const char* data, size_t size);
    bool takeHeaderLine(const char* data, size_t size);
    std::FILE* bodyFile();
    std::string failure(CURLcode result) const;
    void setMethod(bool withBody);
    void setHeaders(bool withCredentials);
    // How the engine reads the host of an exchange's URL: as curl reads
    // the URL's text, otherwise (written into the URL's parts), or not at
    // all.
    enum class HostReading { AS_WRITTEN, READ_ANEW, REFUSED };
    void startExchange(const std::string& url);
    void applyExchange();
    HostReading readHost(CURLU* parts);
    bool pin(const std::string& host, const std::string& port);
    void failResponse(const std::string& why);
    void closeFile();
    int64_t keptFileBytes(long code) const;
    long responseCode() const;
    // Notes the first reason the transfer fails.
    void fail(const std::string& why);

    HttpExchangeRequest request_;
    const void* key_;
    Finished finished_;
    HttpExchangeOutcome outcome_;
    Timeouts timeouts_{0, 0};
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    // The addresses a replaced name lookup gave the hosts reached.
    curl_slist* resolve_ = nullptr;
    // The URL of the exchange under way as it was given, and its parts,
    // which libcurl takes when the engine reads its host otherwise.
    std::string exchangeUrl_;
    CURLU* target_ = nullptr;
    HostReading reading_ = HostReading::AS_WRITTEN;
    char error_[CURL_ERROR_SIZE] = {};
    // Why the transfer failed on our side (too large, file, encoding), or empty.
    std::string failure_;
    std::string method_;
    std::string origin_;
    std::string server_;
    int redirects_ = 0;
    std::chrono::steady_clock::time_point started_;
    // The file a 2xx body streams into, opened at its first bytes.
    std::FILE* file_ = nullptr;
    size_t bodyBytes_ = 0;
    // Whether the final header block reached its blank line.
    bool headerEnded_ = false;
    std::string contentEncoding_;
    HttpContentLength contentLength_;
    // The first Location value of the answer under way, and the URL it
    // names once the answer is known to be a redirect to follow.
    std::string location_;
    std::string redirectTarget_;
    // Whether a redirect made the request a GET without its body.
    bool bodyDropped_ = false;
    std::unique_ptr<HttpContentDecoder> decoder_;
};

} // namespace network
} // namespace cocos2d
