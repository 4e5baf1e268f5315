#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <initializer_list>
#include <jsapi.h>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
} // namespace network
} // namespace cocos2d

// The native side of one script "XMLHttpRequest": drives one engine request
// per "open" and turns its outcome into the handler calls and properties
// scripts read. Its script object owns one reference to it; while a request
// is under way the native roots that object, so that the request's events
// find it.
class MinXmlHttpRequest : public cocos2d::Ref {
public:
    enum class ResponseType { TEXT = 0, ARRAYBUFFER = 1, JSON = 4 };
    // The handler slots, in the order of the script object's handler slots.
    enum Handler { ONLOADSTART, ONABORT, ONERROR, ONLOAD, ONLOADEND, ONTIMEOUT, ONREADYSTATECHANGE, HANDLER_COUNT };
    // The script object's reserved slots: the native, then the handlers.
    static constexpr uint32_t nativeSlot = 0;
    static constexpr uint32_t firstHandlerSlot = 1;
    static constexpr uint32_t scriptSlotCount = firstHandlerSlot + HANDLER_COUNT;

    MinXmlHttpRequest();
    ~MinXmlHttpRequest() override;

    // Starts a new request: a method the standard names in capitals, the
    // URL percent-encoded as a browser sends it. The request before, if
    // still under way, ends as abort() ends it, without an event. False
    // (nothing changes) for a method that cannot stand in a request line.
    bool open(const std::string& method, const std::string& url);
    // Hands the request over; false when this "open" was already sent.
    bool send(JSObject* scriptObject, const char* body, size_t length);
    void abort();
    void setRequestHeader(const std::string& name, const std::string& value);

    int readyState() const { return readyState_; }
    int status() const { return status_; }
    const std::string& statusText() const { return statusText_; }
    ResponseType responseType() const { return responseType_; }
    void setResponseType(ResponseType type) { responseType_ = type; }
    uint64_t timeout() const { return timeout_; }
    void setTimeout(uint64_t milliseconds) { timeout_ = milliseconds; }
    bool withCredentials() const { return withCredentials_; }
    void setWithCredentials(bool flag) { withCredentials_ = flag; }
    bool failed() const { return errorFlag_; }
    const std::vector<char>& responseData() const { return responseData_; }
    const std::map<std::string, std::string>& responseHeaders() const { return responseHeaders_; }

    // Parses one line of the response's header block.
    void parseHeaderLine(std::string line);

    // The native's memory counts toward the collector's triggers on its
    // script object, whose finalizer frees it: the request itself from the
    // object's start, with the bytes of its answer once one arrives
    // (counted again when the next replaces it). Uncounted when the object
    // lets go of the native (the object it was counted on).
    void countMemory(JSObject* scriptObject);
    void uncountMemory(JSObject* scriptObject);

private:
    void onResponse(cocos2d::network::HttpClient* client, cocos2d::network::HttpResponse* response);
    void tick(float dt);
    void stopClock();
    void endTransfer();
    void endRequest();
    void callAnswerHandlers(std::initializer_list<Handler> handlers);
    void callHandler(Handler handler);
    void rootScriptObject(JSObject* object);
    void unrootScriptObject();
    bool scriptAlive() const;

    std::string url_;
    std::string method_;
    JSContext* context_;
    unsigned int generation_;
    std::vector<char> responseData_;
    size_t countedBytes_ = 0;
    int readyState_ = 0;
    int status_ = 0;
    std::string statusText_;
    ResponseType responseType_ = ResponseType::TEXT;
    uint64_t timeout_ = 0;
    float elapsed_ = 0;
    cocos2d::network::HttpRequest* request_ = nullptr;
    // The request last handed over, until its answer arrives or its
    // transfer is ended: compared with and cancelled, never touched.
    const cocos2d::network::HttpRequest* sentRequest_ = nullptr;
    int requestsUnderWay_ = 0;
    bool withCredentials_ = true;
    bool errorFlag_ = false;
    std::map<std::string, std::string> responseHeaders_;
    std::map<std::string, std::string> requestHeaders_;
    bool aborted_ = false;
    // Counts the calls of open() and abort(), each of which ends the request
    // before it: an answer's handlers stop once one of them makes either.
    unsigned int requestsEnded_ = 0;
    JS::Heap<JSObject*> scriptObject_;
};
