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

} // namespace network
} // namespace cocos2d
