/*
 * Turns a request into the plain copy the client's thread works on, and hands the response to its
 * receivers. exchange() settles the method and whether a body goes along through the two helpers.
 * The target is held by a reference that deliver(), a new target or the destructor gives up
 * through dropTarget().
 */
#include "network/HttpRequest.h"

namespace cocos2d {
namespace network {

namespace {

// The method the request goes out with.
std::string methodNameOf(const HttpRequest& request) {
    switch (request.getRequestType()) {
    case HttpRequest::Type::GET:
        return "GET";
    case HttpRequest::Type::POST:
        return "POST";
    case HttpRequest::Type::PUT:
        return "PUT";
    case HttpRequest::Type::DELETE:
        return "DELETE";
    default:
        return request.getMethodName().empty() ? "GET" : request.getMethodName();
    }
}

// POST and PUT always carry the request's body, GET and DELETE never; a
// method by its name carries it when it has one, but GET and HEAD.
bool sendsBody(const HttpRequest& request) {
    switch (request.getRequestType()) {
    case HttpRequest::Type::POST:
    case HttpRequest::Type::PUT:
        return true;
    case HttpRequest::Type::GET:
    case HttpRequest::Type::DELETE:
        return false;
    default: {
        // An empty name counts as GET here, so such a request sends no body even when it has data.
        const std::string method = methodNameOf(request);
        return method != "GET" && method != "HEAD" && !request.getRequestData().empty();
    }
    }
}

} // namespace

HttpRequest::~HttpRequest() { dropTarget(); }

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    // Retained before the old target is let go: if both are the same object, releasing first could
    // destroy it.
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
    // Comes last, since the release may destroy the object whose method was just called.
    dropTarget();
}

HttpExchangeRequest HttpRequest::exchange() const {
    HttpExchangeRequest plain;
    plain.method = methodNameOf(*this);
    plain.sendsBody = sendsBody(*this);
    plain.url = url_;
    plain.body = data_;
    plain.headers = headers_;
    plain.responseFile = responseFile_;
    plain.maxResponseBytes = maxResponseBytes_;
    plain.deadline = deadline_;
    return plain;
}

void HttpRequest::dropTarget() {
    // The members are cleared before the release, which may run the target's destructor, so that
    // nothing reached from there finds the old pointer.
    Ref* target = target_;
    target_ = nullptr;
    selector_ = nullptr;
    if (target) target->release();
}

} // namespace network
} // namespace cocos2d
