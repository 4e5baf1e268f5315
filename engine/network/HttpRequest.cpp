#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

HttpRequest::~HttpRequest() { dropTarget(); }

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    if (target) target->retain();
    dropTarget();
    target_ = target;
    selector_ = selector;
}

void HttpRequest::setResponseCallback(std::function<void(HttpClient*, HttpResponse*)> callback) {
    callback_ = std::move(callback);
}

void HttpRequest::deliver(HttpClient* client, HttpResponse* response) {
    if (callback_) callback_(client, response);
    if (target_ && selector_) (target_->*selector_)(client, response);
    dropTarget();
}

void HttpRequest::dropTarget() {
    Ref* target = target_;
    target_ = nullptr;
    selector_ = nullptr;
    if (target) target->release();
}

} // namespace network
} // namespace cocos2d
