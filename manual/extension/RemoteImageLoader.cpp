/*
 * Implements the script call that loads an image by URL and answers through a callback. A URL
 * already in the texture cache is answered from a posted task, and any other goes through an HTTP
 * request whose response is checked, decoded and cached. A shared report object travels along
 * either path and keeps the callback rooted; when the last holder lets go of it, the root is
 * released. The response callback reaches the texture cache, so it has to run on the main thread.
 */
#include "RemoteImageLoader.h"

#include "BindingReport.h"
#include "RootRegistry.h"
#include "ScriptContextStamp.h"
#include "ScriptProxies.h"
#include "app/Director.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "js_manual_conversions.h"
#include "network/HttpClient.h"
#include "network/HttpContentLength.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "renderer/Texture2D.h"
#include "resources/Image.h"
#include "resources/TextureCache.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr char remoteImageSourcePath[] = "..\\manual\\extension\\jsb_cocos2dx_extension_manual.cpp";

// One call's callback, rooted until it has been called. A report that comes
// after the script environment restarted or shut down is dropped.
class RemoteImageReport {
public:
    RemoteImageReport(JSContext* cx, JS::HandleValue callback, std::string url) : url_(std::move(url)) {
        callback_ = callback;
        // The root is registered under the address of callback_, so the object must stay where it
        // is; that is why copying is deleted and it lives behind a shared_ptr.
        addNamedValueRoot(cx, &callback_, "loadRemoteImg callback");
    }
    ~RemoteImageReport() { stamp_.release(callback_); }
    RemoteImageReport(const RemoteImageReport&) = delete;
    RemoteImageReport& operator=(const RemoteImageReport&) = delete;

    const std::string& url() const { return url_; }

    // (true, texture), (false, null) without a texture, or (false) alone.
    void report(cocos2d::Texture2D* texture, bool withSecond) {
        ScriptingCore* host = ScriptingCore::getInstance();
        JSContext* cx = host->getContext();
        // A stale stamp means the callback belongs to an earlier script environment and must not
        // be called in the present one. A null or undefined callback is allowed and simply gets no
        // report.
        if (stamp_.isStale() || !cx || callback_.get().isNullOrUndefined()) return;
        JS::RootedObject global(cx, host->getGlobal());
        JSAutoRealm realm(cx, global);
        JS::RootedValueArray<2> arguments(cx);
        arguments[0].setBoolean(texture != nullptr);
        arguments[1].set(texture ? nativeToScriptValue(cx, texture) : JS::NullValue());
        JS::RootedValue thisValue(cx, JS::ObjectValue(*global));
        JS::RootedValue callback(cx, callback_.get());
        JS::RootedValue result(cx);
        // The callback runs with the global object as this. Passing one argument instead of two
        // lets the script tell a failed download, (false), from bytes that are no image, (false,
        // null).
        host->callFunctionValue(thisValue, callback,
                                JS::HandleValueArray::subarray(arguments, 0, withSecond ? 2 : 1), &result);
        if (JS_IsExceptionPending(cx)) reportOrClearPendingException(cx);
    }

private:
    std::string url_;
    JS::Heap<JS::Value> callback_;
    ScriptContextStamp stamp_;
};

// The Content-Length of the final header block, or -1 without one (the
// client has failed an answer whose length was malformed).
int64_t announcedLength(cocos2d::network::HttpResponse* response) {
    const std::vector<char>& header = *response->getResponseHeader();
    cocos2d::network::HttpContentLength length;
    length.takeHeaderBlock(header.data(), header.size());
    return length.length();
}

// On the main thread: decodes the body into a texture cached under the URL.
// The client has checked that the body is whole (and decoded it when it came
// compressed, so its size need not be the announced one).
void imageArrived(const std::shared_ptr<RemoteImageReport>& report, cocos2d::network::HttpResponse* response) {
    cocos2d::TextureCache* cache = cocos2d::Director::getInstance()->getTextureCache();
    const int64_t length = announcedLength(response);
    const std::vector<char>& body = *response->getResponseData();
    // A missing length comes back as -1 and fails the length >= 0 test, so the cast to unsigned
    // only ever sees a real length. The bound itself is allowed: 16777216 bytes pass, 16777217 do
    // not.
    const bool fetched = response->isSucceed() && response->getResponseCode() == 200 && length >= 0 &&
                         static_cast<uint64_t>(length) <= remoteImageMaxBytes;
    if (!fetched) {
        report->report(nullptr, false);
        return;
    }
    // Two downloads of the same URL can overlap, since neither finds a cached texture at its
    // start. The later one to arrive reuses the texture of the first instead of decoding again.
    if (cocos2d::Texture2D* cached = cache->getTextureForKey(report->url())) {
        report->report(cached, true);
        return;
    }
    auto* image = new cocos2d::Image();
    cocos2d::Texture2D* texture = nullptr;
    if (image->initWithImageData(reinterpret_cast<const unsigned char*>(body.data()), static_cast<ssize_t>(body.size()))) {
        texture = cache->addImage(image, report->url());
    }
    // Drops the reference from new whether or not decoding worked; the report below uses only the
    // texture, which stays null after a failure.
    image->release();
    report->report(texture, true);
}

void startDownload(const std::shared_ptr<RemoteImageReport>& report) {
    auto* request = new cocos2d::network::HttpRequest();
    request->setRequestType(cocos2d::network::HttpRequest::Type::GET);
    request->setUrl(report->url());
    request->setMaxResponseBytes(remoteImageMaxBytes);
    // The environment is read once, at the first download; changing the variable later has no
    // effect in the same process.
    static const std::chrono::milliseconds deadline = remoteImageDeadlineFrom(std::getenv("LOAD_REMOTE_IMG_DEADLINE"));
    request->setDeadline(deadline);
    // The lambda's copy of the shared pointer keeps the callback rooted while the request is under
    // way.
    request->setResponseCallback([report](cocos2d::network::HttpClient*, cocos2d::network::HttpResponse* response) {
        imageArrived(report, response);
    });
    cocos2d::network::HttpClient::getInstance()->send(request);
    // Gives up the creating reference, leaving the request to the client it was sent to.
    request->release();
}

} // namespace

// Whole milliseconds, rounded up: a deadline is never shorter than asked,
// and never none.
std::chrono::milliseconds remoteImageDeadlineFrom(const char* setting) {
    if (!setting) return remoteImageDefaultDeadline;
    char* end = nullptr;
    const double seconds = std::strtod(setting, &end);
    // The text must be a number to its last character, so "5s" is refused. Writing the test as
    // !(seconds > 0.0) refuses NaN as well, along with zero and negatives.
    if (end == setting || *end != '\0' || !(seconds > 0.0)) {
        cocos2d::log("LOAD_REMOTE_IMG_DEADLINE=\"%s\" is not a positive number of seconds: ignored", setting);
        return remoteImageDefaultDeadline;
    }
    // Both sides are in seconds. Returning here also keeps infinity and huge values away from the
    // integer cast below.
    if (seconds >= remoteImageDefaultDeadline.count()) return remoteImageDefaultDeadline;
    // For example, 2.5 gives 2500 ms, and 0.0001 becomes 0.1 and is rounded up to 1 ms instead of
    // 0.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000.0)));
}

bool js_load_remote_image(JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) {
        jsbRaiseError(cx, "js_load_remote_image : wrong number of arguments");
        return false;
    }
    std::string url;
    if (!jsval_to_string(cx, args[0], &url)) {
        jsbReportError(cx, remoteImageSourcePath, __LINE__, "js_load_remote_image",
                       "js_load_remote_image : Error processing arguments");
        return false;
    }
    auto report = std::make_shared<RemoteImageReport>(cx, args[1], url);
    cocos2d::Director* director = cocos2d::Director::getInstance();
    if (director->getTextureCache()->getTextureForKey(url)) {
        // Posting the answer means the callback runs after this function has returned, as it does
        // for a download. The texture is looked up again inside the task, because it may have left
        // the cache by then; the script then gets (false, null).
        cocos2d::MainThreadQueue::post([report] {
            report->report(cocos2d::Director::getInstance()->getTextureCache()->getTextureForKey(report->url()), true);
        });
    } else {
        startDownload(report);
    }
    args.rval().setUndefined();
    return true;
}
