#include "MinXmlHttpRequest.h"

#include "AssociatedMemory.h"
#include "ProxyTables.h"
#include "RootRegistry.h"
#include "ScriptingCore.h"
#include "app/ServiceUpdates.h"
#include "base/Log.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/UrlPercentEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

namespace {

// The kind under which a request's memory counts toward the collector's
// triggers (the physics objects count under another).
constexpr JS::MemoryUse requestMemory = JS::MemoryUse::Embedding2;

// What a request holds besides its answer's body, measured (glibc's count of
// bytes in use over 2,000 requests to a loopback server, before and after):
// 780 to 810 bytes, whether answered (its URL, status text and answer
// headers) or not yet sent (the engine request it will send).
constexpr size_t requestBytes = 768;

// The methods the standard names go out in capitals, however a script wrote them.
std::string normalizedMethod(const std::string& method) {
    static const char* const standardMethods[] = {"DELETE", "GET", "HEAD", "OPTIONS", "POST", "PUT"};
    std::string upper = method;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* standard : standardMethods) {
        if (upper == standard) return upper;
    }
    return method;
}

// What may stand as the method of a request line.
bool isHttpToken(const std::string& text) {
    static const std::string punctuation = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
               punctuation.find(static_cast<char>(c)) != std::string::npos;
    });
}

HttpRequest::Type methodKind(const std::string& method) {
    if (method == "GET") return HttpRequest::Type::GET;
    if (method == "POST") return HttpRequest::Type::POST;
    if (method == "PUT") return HttpRequest::Type::PUT;
    if (method == "DELETE") return HttpRequest::Type::DELETE;
    return HttpRequest::Type::UNKNOWN;
}

// A body goes with every method but these.
bool carriesBody(const std::string& method) {
    return method != "GET" && method != "HEAD" && method != "DELETE" && method != "OPTIONS";
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

MinXmlHttpRequest::MinXmlHttpRequest()
    : context_(ScriptingCore::getInstance()->getContext()),
      generation_(ScriptingCore::getInstance()->getContextGeneration()),
      request_(new HttpRequest()) {}

MinXmlHttpRequest::~MinXmlHttpRequest() {
    cocos2d::ServiceUpdates::unschedule(this);
    if (request_) request_->release();
    forgetHeapCell(scriptObject_);
}

bool MinXmlHttpRequest::open(const std::string& method, const std::string& url) {
    if (!isHttpToken(method)) return false;
    // The request before ends here, as abort() ends it, and is not heard of.
    endRequest();
    method_ = normalizedMethod(method);
    url_ = url;
    if (url.size() > 5 && endsWith(url, ".json")) responseType_ = ResponseType::JSON;
    // Every "open" gets a request of its own: one handed over belongs to the client.
    if (request_) request_->release();
    request_ = new HttpRequest();
    request_->setRequestType(methodKind(method_));
    request_->setMethodName(method_);
    request_->setUrl(cocos2d::network::percentEncodeUrl(url));
    std::printf("[XMLHttpRequest] %s %s\n", method.c_str(), url.c_str());
    std::fflush(stdout);
    readyState_ = 1;
    status_ = 0;
    aborted_ = false;
    return true;
}

bool MinXmlHttpRequest::send(JSObject* scriptObject, const char* body, size_t length) {
    responseHeaders_.clear();
    errorFlag_ = false;
    if (!request_) return false;
    if (body && length > 0 && !method_.empty() && carriesBody(method_)) request_->setRequestData(body, length);
    if (!requestHeaders_.empty()) {
        std::vector<std::string> lines;
        for (const auto& header : requestHeaders_) {
            const std::string line = header.first + ": " + header.second;
            // A line break would let a script smuggle headers of its own.
            if (line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos) lines.push_back(line);
        }
        request_->setHeaders(lines);
    }
    request_->setResponseCallback(this, httpresponse_selector(MinXmlHttpRequest::onResponse));
    HttpClient::getInstance()->sendImmediate(request_);
    sentRequest_ = request_;
    request_->release();
    request_ = nullptr;
    if (requestsUnderWay_++ == 0) rootScriptObject(scriptObject);

    stopClock();
    callHandler(ONLOADSTART);
    if (timeout_ != 0) {
        cocos2d::ServiceUpdates::schedule(this, [this](float dt) { tick(dt); }, 0);
    }
    return true;
}

void MinXmlHttpRequest::abort() {
    aborted_ = true;
    readyState_ = 0;
    endRequest();
    callHandler(ONABORT);
}

void MinXmlHttpRequest::setRequestHeader(const std::string& name, const std::string& value) {
    auto found = requestHeaders_.find(name);
    if (found == requestHeaders_.end()) {
        requestHeaders_[name] = value;
    } else {
        found->second += "," + value;
    }
}

// "Name: value" stores the value under the lower-cased name; the status line
// gives the status text: the code and the whole reason.
void MinXmlHttpRequest::parseHeaderLine(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        responseHeaders_[lowerCased(line.substr(0, colon))] = value;
        return;
    }
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        if (word.find("HTTP") == std::string::npos) continue;
        std::string code;
        words >> code;
        std::string reason;
        std::getline(words, reason);
        if (!reason.empty() && reason[0] == ' ') reason.erase(0, 1);
        statusText_ = code + " " + reason;
        return;
    }
}

void MinXmlHttpRequest::onResponse(HttpClient*, HttpResponse* response) {
    const bool current = response->getHttpRequest() == sentRequest_;
    if (current) {
        stopClock();
        sentRequest_ = nullptr;
    }
    if (current && scriptAlive() && !aborted_ && readyState_ != 0) {
        const long code = response->getResponseCode();
        if (response->isSucceed() || (code != 0 && code != -1)) {
            const std::vector<char>& header = *response->getResponseHeader();
            std::istringstream lines(std::string(header.begin(), header.end()));
            std::string line;
            while (std::getline(lines, line)) parseHeaderLine(line);
            status_ = static_cast<int>(code);
            readyState_ = 4;
            responseData_ = *response->getResponseData();
            countMemory(scriptObject_); // rooted while the request is under way
            callAnswerHandlers({ONREADYSTATECHANGE, ONLOAD, ONLOADEND});
        } else {
            cocos2d::log("[XMLHttpRequest] %s %s failed: %s", method_.c_str(), url_.c_str(),
                         response->getErrorBuffer().c_str());
            errorFlag_ = true;
            status_ = 0;
            statusText_.clear();
            callAnswerHandlers({ONERROR, ONLOADEND});
        }
    }
    if (--requestsUnderWay_ == 0) unrootScriptObject();
}

void MinXmlHttpRequest::tick(float dt) {
    elapsed_ += dt;
    if (elapsed_ * 1000 < static_cast<double>(timeout_)) return;
    stopClock();
    endTransfer();
    readyState_ = 0;
    callHandler(ONTIMEOUT);
}

void MinXmlHttpRequest::stopClock() {
    elapsed_ = 0;
    cocos2d::ServiceUpdates::unschedule(this);
}

// Ends the transfer of the request under way, closing its connection; its
// answer, which says "cancelled", is not heard.
void MinXmlHttpRequest::endTransfer() {
    if (!sentRequest_) return;
    HttpClient::getInstance()->cancel(sentRequest_);
    sentRequest_ = nullptr;
}

// Ends the request under way: its clock, its transfer, and the handlers of
// its answer still to run.
void MinXmlHttpRequest::endRequest() {
    ++requestsEnded_;
    stopClock();
    endTransfer();
}

// Calls an answer's handlers in order until one of them aborts the request
// or opens another: nothing more of that answer is heard then.
void MinXmlHttpRequest::callAnswerHandlers(std::initializer_list<Handler> handlers) {
    const unsigned int answered = requestsEnded_;
    for (Handler handler : handlers) {
        if (requestsEnded_ != answered) return;
        callHandler(handler);
    }
}

// A handler that throws is reported and its exception cleared.
void MinXmlHttpRequest::callHandler(Handler handler) {
    if (!scriptAlive()) return;
    ProxyRecord* record = jsb_find_proxy_by_native(this);
    if (!record || !record->object) return;
    JSContext* cx = context_;
    JS::RootedObject object(cx, record->object);
    JSAutoRealm realm(cx, object);
    JS::RootedValue function(cx, JS::GetReservedSlot(object, firstHandlerSlot + handler));
    if (!function.isObject()) return;
    JS::RootedValue ignored(cx);
    JS::RootedObject noThis(cx);
    if (!JS_CallFunctionValue(cx, noThis, function, JS::HandleValueArray::empty(), &ignored)) {
        reportOrClearPendingException(cx);
    }
}

void MinXmlHttpRequest::countMemory(JSObject* scriptObject) {
    uncountMemory(scriptObject);
    countedBytes_ = requestBytes + responseData_.capacity();
    associatedmemory::add(scriptObject, countedBytes_, requestMemory);
}

void MinXmlHttpRequest::uncountMemory(JSObject* scriptObject) {
    associatedmemory::remove(scriptObject, countedBytes_, requestMemory);
    countedBytes_ = 0;
}

void MinXmlHttpRequest::rootScriptObject(JSObject* object) {
    scriptObject_ = object;
    addNamedObjectRoot(context_, &scriptObject_, "XMLHttpRequest");
}

// The object of a context that is gone is let go without touching it.
void MinXmlHttpRequest::unrootScriptObject() {
    if (!scriptAlive()) {
        forgetHeapCell(scriptObject_);
        return;
    }
    removeObjectRoot(context_, &scriptObject_);
    scriptObject_ = nullptr;
}

bool MinXmlHttpRequest::scriptAlive() const {
    ScriptingCore* host = ScriptingCore::getInstance();
    return host->getContext() == context_ && host->getContextGeneration() == generation_;
}
