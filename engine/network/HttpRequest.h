#pragma once

#include "base/Ref.h"
#include "network/HttpExchange.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SELECTOR) static_cast<cocos2d::network::SEL_HttpResponse>(&_SELECTOR)

// One request for the HTTP client: the method, the URL, the body and the
// header lines, and who gets the response. The request keeps its target
// alive until the response has been handed to it on the main thread.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // The method a request of type UNKNOWN sends (GET when empty): HEAD
    // reads no body, any other carries the request's body when it has one.
    void setMethodName(const std::string& method) { methodName_ = method; }
    const std::string& getMethodName() const { return methodName_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Copies the bytes.
    void setRequestData(const char* data, size_t length) { data_.assign(data, data + length); }
    const std::vector<char>& getRequestData() const { return data_; }

    // Each line a header name, ": " and its value.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // Streams a successful (2xx) body into a file instead of memory: a 206
    // answer's part goes where its Content-Range places it, after the
    // file's bytes or over the file from its start (a part placed anywhere
    // else fails the request with misplacedPartFailure, its body unread); a
    // 200 answer replaces the file's content, an empty body too. Other
    // answers keep their body in memory.
    void setResponseFile(const std::string& path) { responseFile_ = path; }
    const std::string& getResponseFile() const { return responseFile_; }
    // The most body bytes this request takes (the client's own cap when 0);
    // a longer body fails the request. A 206 answer appended to the
    // response file counts the bytes the file held before it.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }
    // The longest the whole transfer may take, however steadily the bytes
    // come (none when 0); a transfer still running then fails.
    void setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
    std::chrono::milliseconds getDeadline() const { return deadline_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // The target is retained until the response is delivered.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(std::function<void(HttpClient*, HttpResponse*)> callback);

    // Called on the main thread with the response; lets go of the target.
    void deliver(HttpClient* client, HttpResponse* response);

    // What the client's thread carries out: a copy taken as it is sent.
    HttpExchangeRequest exchange() const;

private:
    void dropTarget();

    Type type_ = Type::UNKNOWN;
    std::string methodName_;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    std::string responseFile_;
    size_t maxResponseBytes_ = 0;
    std::chrono::milliseconds deadline_{0};
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    std::function<void(HttpClient*, HttpResponse*)> callback_;
};

} // namespace network
} // namespace cocos2d
