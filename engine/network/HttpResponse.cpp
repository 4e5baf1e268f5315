/*
 * Holds a reference to its request from construction to destruction, and takes over an exchange's
 * outcome by moving the header, body and error text out of it.
 */
#include "network/HttpResponse.h"

#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

void HttpResponse::take(HttpExchangeOutcome&& outcome) {
    succeed_ = outcome.succeed;
    code_ = outcome.code;
    header_ = std::move(outcome.header);
    data_ = std::move(outcome.body);
    error_ = std::move(outcome.error);
}

} // namespace network
} // namespace cocos2d
