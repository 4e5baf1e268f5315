#include "network/WebSocketService.h"

#include "app/Director.h"
#include "base/MainThreadQueue.h"
#include "network/WebSocketLinkWork.h"
#include "network/WebSocketMessageMemory.h"

#include <algorithm>
#include <functional>
#include <libwebsockets.h>
#include <thread>

namespace cocos2d {
namespace network {

namespace {

WebSocketService* sharedService = nullptr;
constexpr char protocolName[] = "client";
constexpr unsigned readChunkBytes = 256 * 1024;

// The service is the context's user data: the service thread reaches it
// through the context it made, never through the main thread's pointer.
int serviceCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
    lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
    auto* service = context ? static_cast<WebSocketService*>(lws_context_user(context)) : nullptr;
    return service ? service->onEvent(wsi, reason, user, in, length) : 0;
}

const lws_protocols clientProtocols[] = {
    {protocolName, serviceCallback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// The client context. The library carries bytes only (the links do their
// own TLS): it sets up no TLS of its own, so it loads no authorities.
lws_context* makeClientContext(WebSocketService* service) {
    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = clientProtocols;
    info.gid = -1;
    info.uid = -1;
    info.connect_timeout_secs = WebSocket::connectTimeoutSeconds;
    info.timeout_secs = WebSocket::openTimeoutSeconds;
    // What the service thread reads from a socket at once (4 KiB by default).
    info.pt_serv_buf_size = readChunkBytes;
    info.user = service;
    return lws_create_context(&info);
}

} // namespace

struct WebSocketService::State {
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex lock;
    // Made by the service thread: null until then, and for good when it
    // could not be made.
    lws_context* context = nullptr;
    bool contextFailed = false;
    std::vector<std::shared_ptr<WebSocketLink>> toConnect;
    std::vector<std::shared_ptr<WebSocketLink>> toWake;
    // Service thread: every link whose connection exists, kept alive by it.
    std::vector<std::shared_ptr<WebSocketLink>> live;

    std::shared_ptr<WebSocketLink> liveLink(const WebSocketLink* link) const {
        for (const auto& candidate : live) {
            if (candidate.get() == link) return candidate;
        }
        return nullptr;
    }
};

WebSocketService& WebSocketService::instance() {
    if (!sharedService) sharedService = new WebSocketService();
    return *sharedService;
}

WebSocketService* WebSocketService::running() { return sharedService; }

void WebSocketService::shutdown() {
    if (!sharedService) return;
    delete sharedService;
    sharedService = nullptr;
}

// The first socket of a run makes the service: the main thread only starts
// the service thread, which makes the client context itself. Events go to
// the main thread through the scheduler the director runs when they arrive.
WebSocketService::WebSocketService() : state_(std::make_unique<State>()) {
    Director::getInstance();
    state_->thread = std::thread([this] { serve(); });
}

// The closing connections still report to the main thread while the context
// goes, so the service stays reachable until then. A context made after the
// wake-up here is never served: the service thread sees `stopping` first.
WebSocketService::~WebSocketService() {
    state_->stopping = true;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        if (state_->context) lws_cancel_service(state_->context);
    }
    state_->thread.join();
    if (state_->context) lws_context_destroy(state_->context);
}

// Sockets made while the context was not there yet connect at the first
// turn of the service; without a context they fail.
void WebSocketService::serve() {
    lws_context* context = makeClientContext(this);
    std::vector<std::shared_ptr<WebSocketLink>> unserved;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        state_->context = context;
        state_->contextFailed = !context;
        if (!context) {
            unserved.swap(state_->toConnect);
            state_->toWake.clear();
        }
    }
    for (const auto& link : unserved) failUnstarted(link);
    if (!context) return;
    lws_cancel_service(context);
    while (!state_->stopping) lws_service(context, 0);
}

void WebSocketService::connect(const std::shared_ptr<WebSocketLink>& link) {
    if (!request(state_->toConnect, link)) failUnstarted(link);
}

void WebSocketService::wake(const std::shared_ptr<WebSocketLink>& link) { request(state_->toWake, link); }

// Queues the link for the service thread and wakes it once it serves; false
// when there is no service.
bool WebSocketService::request(std::vector<std::shared_ptr<WebSocketLink>>& queue,
                               const std::shared_ptr<WebSocketLink>& link) {
    lws_context* context = nullptr;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        if (state_->contextFailed) return false;
        queue.push_back(link);
        context = state_->context;
    }
    if (context) lws_cancel_service(context);
    return true;
}

void WebSocketService::post(const std::shared_ptr<WebSocketLink>& link, std::function<void(WebSocket&)> event) {
    handOver([link, event] {
        if (link->owner) event(*link->owner);
    });
}

void WebSocketService::handOver(std::function<void()> function) { MainThreadQueue::post(std::move(function)); }

void WebSocketService::failUnstarted(const std::shared_ptr<WebSocketLink>& link) {
    link->state = WebSocket::State::CLOSED;
    post(link, [](WebSocket& ws) { ws.dispatchError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
    post(link, [](WebSocket& ws) { ws.dispatchClose(); });
}

void WebSocketService::serviceRequests() {
    std::vector<std::shared_ptr<WebSocketLink>> connecting;
    std::vector<std::shared_ptr<WebSocketLink>> waking;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        connecting.swap(state_->toConnect);
        waking.swap(state_->toWake);
    }
    for (const auto& link : connecting) startConnection(link);
    for (const auto& link : waking) WebSocketLinkWork(*this, link->wsi, *link, link).attend();
}

void WebSocketService::startConnection(const std::shared_ptr<WebSocketLink>& link) {
    bool closing = false;
    {
        std::lock_guard<std::mutex> guard(link->lock);
        closing = link->closeRequested;
    }
    WebSocketLinkWork work(*this, nullptr, *link, link);
    if (closing) {
        work.finish(false);
        return;
    }
    lws_client_connect_info info{};
    info.context = state_->context;
    info.address = link->address.c_str();
    info.port = link->port;
    info.local_protocol_name = protocolName;
    info.userdata = link.get();
    info.pwsi = &link->wsi;
    // libwebsockets only carries the bytes; TLS is the link work's.
    info.method = "RAW";
    info.host = link->address.c_str();
    info.protocol = protocolName;
    state_->live.push_back(link);
    WebSocketMessageMemory::keepWhileOpen(true);
    if (!lws_client_connect_via_info(&info)) {
        work.finish(true);
        forget(link);
    }
}

void WebSocketService::forget(const std::shared_ptr<WebSocketLink>& link) {
    auto& live = state_->live;
    live.erase(std::remove(live.begin(), live.end(), link), live.end());
    if (live.empty()) WebSocketMessageMemory::keepWhileOpen(false);
}

int WebSocketService::onEvent(lws* wsi, int reason, void* user, void* in, size_t length) {
    if (reason == LWS_CALLBACK_EVENT_WAIT_CANCELLED) {
        serviceRequests();
        return 0;
    }
    auto* raw = static_cast<WebSocketLink*>(user);
    std::shared_ptr<WebSocketLink> link = raw ? state_->liveLink(raw) : nullptr;
    if (!link) return 0;
    WebSocketLinkWork work(*this, wsi, *link, link);
    switch (reason) {
    // The connection is gone. WSI_DESTROY is the last call for every
    // connection: one that ended without either of the others (the server
    // never answered the opening in time) failed.
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
    case LWS_CALLBACK_RAW_CLOSE:
    case LWS_CALLBACK_WSI_DESTROY:
        work.finish(!link->endedCleanly());
        forget(link);
        return 0;
    default:
        return work.onEvent(reason, in, length);
    }
}

} // namespace network
} // namespace cocos2d
