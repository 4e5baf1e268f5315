#pragma once

#include "base/Ref.h"
#include "network/HttpExchange.h"

#include <string>
#include <vector>

namespace cocos2d {
namespace network {

class HttpRequest;

// The outcome of one request. A transfer that did not complete (refused,
// reset, cut short in its headers or its body, stalled, too large) has
// success unset and code -1, so a partial response never looks like a success. The header bytes are those of the
// final response after redirects, status line included.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return code_; }
    std::vector<char>* getResponseHeader() { return &header_; }
    std::vector<char>* getResponseData() { return &data_; }
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { code_ = code; }
    void setErrorBuffer(const std::string& error) { error_ = error; }
    // Takes what the client's thread found.
    void take(HttpExchangeOutcome&& outcome);

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long code_ = -1;
    std::vector<char> header_;
    std::vector<char> data_;
    std::string error_;
};

} // namespace network
} // namespace cocos2d
