#include "network/WebSocketService.h"

#include "app/Director.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <functional>
#include <libwebsockets.h>
#include <thread>

namespace cocos2d {
namespace network {

namespace {

WebSocketService* sharedService = nullptr;
constexpr char protocolName[] = "client";

int serviceCallback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t length) {
    return sharedService ? sharedService->onEvent(wsi, reason, user, in, length) : 0;
}

const lws_protocols clientProtocols[] = {
    {protocolName, serviceCallback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

bool overPendingBounds(const WebSocketLink& link) {
    return link.pendingEvents >= WebSocket::maxPendingEvents || link.pendingBytes >= WebSocket::maxPendingBytes;
}

// How often an open connection looks at the frame it is reading.
constexpr lws_usec_t sizeCheckMicroseconds = 100000;

} // namespace

struct WebSocketService::State {
    Scheduler* scheduler = nullptr;
    lws_context* context = nullptr;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex lock;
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

void WebSocketService::shutdown() {
    if (!sharedService) return;
    delete sharedService;
    sharedService = nullptr;
}

WebSocketService::WebSocketService() : state_(std::make_unique<State>()) {
    state_->scheduler = Director::getInstance()->getScheduler();
    state_->scheduler->retain();
    lws_set_log_level(LLL_ERR, nullptr);
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = clientProtocols;
    // Text that is not UTF-8 fails the connection with 1007.
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT | LWS_SERVER_OPTION_VALIDATE_UTF8;
    info.gid = -1;
    info.uid = -1;
    info.connect_timeout_secs = WebSocket::connectTimeoutSeconds;
    info.timeout_secs = WebSocket::openTimeoutSeconds;
    state_->context = lws_create_context(&info);
    if (state_->context) {
        state_->thread = std::thread([this] {
            while (!state_->stopping) lws_service(state_->context, 0);
        });
    }
}

// The closing connections still report to the main thread while the context
// goes, so the service stays reachable until then.
WebSocketService::~WebSocketService() {
    state_->stopping = true;
    if (state_->context) {
        lws_cancel_service(state_->context);
        state_->thread.join();
        lws_context_destroy(state_->context);
    }
    state_->scheduler->release();
}

void WebSocketService::connect(const std::shared_ptr<WebSocketLink>& link) {
    if (!state_->context) {
        failUnstarted(link);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        state_->toConnect.push_back(link);
    }
    lws_cancel_service(state_->context);
}

void WebSocketService::wake(const std::shared_ptr<WebSocketLink>& link) {
    if (!state_->context) return;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        state_->toWake.push_back(link);
    }
    lws_cancel_service(state_->context);
}

void WebSocketService::post(const std::shared_ptr<WebSocketLink>& link, std::function<void(WebSocket&)> event) {
    handOver([link, event] {
        if (link->owner) event(*link->owner);
    });
}

void WebSocketService::handOver(std::function<void()> function) {
    state_->scheduler->performFunctionInCocosThread(std::move(function));
}

void WebSocketService::failUnstarted(const std::shared_ptr<WebSocketLink>& link) {
    link->state = WebSocket::State::CLOSED;
    post(link, [](WebSocket& ws) { ws.dispatchError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
    post(link, [](WebSocket& ws) { ws.dispatchClose(); });
}

namespace {

// Service-thread work on one connection, with the service's state at hand.
class LinkWork {
public:
    LinkWork(WebSocketService& service, WebSocketLink& link, std::shared_ptr<WebSocketLink> shared)
        : service_(service), link_(link), shared_(std::move(shared)) {}

    void finish(bool withError) {
        if (link_.finished) return;
        link_.finished = true;
        link_.wsi = nullptr;
        link_.state = WebSocket::State::CLOSED;
        if (withError) {
            service_.post(shared_, [](WebSocket& ws) { ws.dispatchError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
        }
        service_.post(shared_, [](WebSocket& ws) { ws.dispatchClose(); });
    }

    void established(lws* wsi) {
        link_.state = WebSocket::State::OPEN;
        service_.post(shared_, [](WebSocket& ws) { ws.dispatchOpen(); });
        lws_callback_on_writable(wsi);
        lws_set_timer_usecs(wsi, sizeCheckMicroseconds);
    }

    // A message whose size (so far, with what its frame still announces)
    // passes the bound fails the connection.
    int receive(lws* wsi, const char* bytes, size_t length) {
        if (link_.failCode) return 0;
        if (oversized(wsi, length)) {
            fail(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
            return 0;
        }
        link_.incoming.insert(link_.incoming.end(), bytes, bytes + length);
        if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
        deliverMessage(lws_frame_is_binary(wsi) != 0);
        if (overPendingBounds(link_)) {
            link_.readingPaused = true;
            lws_rx_flow_control(wsi, 0);
        }
        return 0;
    }

    // Writes one queued message per call; after the last, the close frame
    // when one was asked for. A failed connection sends its close at once.
    int write(lws* wsi) {
        if (link_.closeSent) return 0;
        if (link_.failCode) {
            return closeWith(wsi, static_cast<lws_close_status>(link_.failCode), WebSocket::failureCloseTimeoutSeconds);
        }
        WebSocketLink::Outgoing next;
        bool haveMessage = false;
        bool more = false;
        bool closing = false;
        {
            std::lock_guard<std::mutex> guard(link_.lock);
            if (!link_.outgoing.empty()) {
                next = std::move(link_.outgoing.front());
                link_.outgoing.pop_front();
                haveMessage = true;
            }
            more = !link_.outgoing.empty();
            closing = link_.closeRequested;
        }
        if (haveMessage) {
            std::vector<unsigned char> frame(LWS_PRE + next.bytes.size());
            std::copy(next.bytes.begin(), next.bytes.end(), frame.begin() + LWS_PRE);
            const int written = lws_write(wsi, frame.data() + LWS_PRE, next.bytes.size(),
                                          next.binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT);
            if (written < 0) return -1;
            if (more || closing) lws_callback_on_writable(wsi);
            return 0;
        }
        if (!closing) return 0;
        link_.clientClosing = true;
        return closeWith(wsi, LWS_CLOSE_STATUS_NORMAL, WebSocket::closeTimeoutSeconds);
    }

    // What the main thread asked for since the last wake.
    void attend() {
        lws* wsi = link_.wsi;
        if (!wsi || link_.finished) return;
        bool closing = false;
        {
            std::lock_guard<std::mutex> guard(link_.lock);
            closing = link_.closeRequested;
        }
        if (link_.state == WebSocket::State::CONNECTING) {
            if (closing) {
                link_.clientClosing = true;
                lws_set_timeout(wsi, PENDING_TIMEOUT_AWAITING_SERVER_RESPONSE, LWS_TO_KILL_ASYNC);
            }
            return;
        }
        if (link_.readingPaused && link_.pendingEvents < WebSocket::maxPendingEvents / 2 &&
            link_.pendingBytes < WebSocket::maxPendingBytes / 2) {
            link_.readingPaused = false;
            lws_rx_flow_control(wsi, 1);
        }
        lws_callback_on_writable(wsi);
    }

    // Once the client's close frame is out, the timer ends the wait for the
    // server's answer. Before, it looks at the frame being read:
    // libwebsockets hands a frame's bytes over only once it has a buffer's
    // worth, so a frame whose head announces more than the bound is caught
    // here, between its head and its bytes.
    int timer(lws* wsi) {
        if (link_.closeSent) return -1;
        if (link_.failCode) return 0;
        if (oversized(wsi, 0)) {
            fail(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
            return 0;
        }
        lws_set_timer_usecs(wsi, sizeCheckMicroseconds);
        return 0;
    }

    // A close frame of one byte breaks the protocol: the answer is 1002, not
    // its echo. (libwebsockets itself answers a code that may not be sent
    // with 1002.)
    int closedByPeer(lws* wsi, size_t length) {
        link_.peerClosed = true;
        link_.state = WebSocket::State::CLOSING;
        if (length != 1) return 0;
        link_.failCode = LWS_CLOSE_STATUS_PROTOCOL_ERR;
        return closeWith(wsi, LWS_CLOSE_STATUS_PROTOCOL_ERR, WebSocket::failureCloseTimeoutSeconds);
    }

private:
    // What is left of the message and everything after it is dropped, and
    // the connection closes from the write callback: libwebsockets goes on
    // parsing its buffer after a receive callback, so it must not free the
    // connection from there.
    void fail(lws* wsi, lws_close_status code) {
        link_.failCode = code;
        std::vector<char>().swap(link_.incoming);
        lws_callback_on_writable(wsi);
    }

    // The message so far, the bytes at hand and what the frame still announces.
    bool oversized(lws* wsi, size_t length) const {
        return link_.incoming.size() + length + lws_remaining_packet_payload(wsi) > WebSocket::maxMessageBytes;
    }

    // Has libwebsockets send the close frame (once the callback returns -1)
    // and read on, dropping what comes, until the server's close frame or
    // the timer ends the connection: a server in the middle of sending
    // learns the code instead of finding the connection reset.
    int closeWith(lws* wsi, lws_close_status status, int waitSeconds) {
        link_.state = WebSocket::State::CLOSING;
        link_.closeSent = true;
        lws_close_reason(wsi, status, nullptr, 0);
        lws_set_timer_usecs(wsi, lws_usec_t(waitSeconds) * LWS_USEC_PER_SEC);
        return -1;
    }

    void deliverMessage(bool binary) {
        auto bytes = std::make_shared<std::vector<char>>(std::move(link_.incoming));
        link_.incoming.clear();
        link_.pendingEvents += 1;
        link_.pendingBytes += bytes->size();
        // Counted down on the main thread whether or not the socket still listens.
        service_.handOver([link = shared_, bytes, binary] {
            link->pendingEvents -= 1;
            link->pendingBytes -= bytes->size();
            if (link->readingPaused && link->pendingEvents == 0 && sharedService) sharedService->wake(link);
            if (!link->owner) return;
            WebSocket::Data data;
            data.bytes = bytes->data();
            data.len = bytes->size();
            data.isBinary = binary;
            link->owner->dispatchMessage(data);
        });
    }

    WebSocketService& service_;
    WebSocketLink& link_;
    std::shared_ptr<WebSocketLink> shared_;
};

} // namespace

void WebSocketService::serviceRequests() {
    std::vector<std::shared_ptr<WebSocketLink>> connecting;
    std::vector<std::shared_ptr<WebSocketLink>> waking;
    {
        std::lock_guard<std::mutex> guard(state_->lock);
        connecting.swap(state_->toConnect);
        waking.swap(state_->toWake);
    }
    for (const auto& link : connecting) startConnection(link);
    for (const auto& link : waking) LinkWork(*this, *link, link).attend();
}

void WebSocketService::startConnection(const std::shared_ptr<WebSocketLink>& link) {
    bool closing = false;
    {
        std::lock_guard<std::mutex> guard(link->lock);
        closing = link->closeRequested;
    }
    LinkWork work(*this, *link, link);
    if (closing) {
        work.finish(false);
        return;
    }
    lws_client_connect_info info{};
    info.context = state_->context;
    info.address = link->address.c_str();
    info.port = link->port;
    info.ssl_connection = link->secure ? LCCSCF_USE_SSL : 0;
    info.path = link->path.c_str();
    info.host = link->hostHeader.c_str();
    info.origin = link->hostHeader.c_str();
    info.protocol = link->protocols.empty() ? nullptr : link->protocols.c_str();
    info.ietf_version_or_minus_one = -1;
    info.userdata = link.get();
    info.pwsi = &link->wsi;
    info.local_protocol_name = protocolName;
    state_->live.push_back(link);
    if (!lws_client_connect_via_info(&info)) {
        work.finish(true);
        forget(link);
    }
}

void WebSocketService::forget(const std::shared_ptr<WebSocketLink>& link) {
    auto& live = state_->live;
    live.erase(std::remove(live.begin(), live.end(), link), live.end());
}

int WebSocketService::onEvent(lws* wsi, int reason, void* user, void* in, size_t length) {
    if (reason == LWS_CALLBACK_EVENT_WAIT_CANCELLED) {
        serviceRequests();
        return 0;
    }
    auto* raw = static_cast<WebSocketLink*>(user);
    std::shared_ptr<WebSocketLink> link = raw ? state_->liveLink(raw) : nullptr;
    if (!link) return 0;
    LinkWork work(*this, *link, link);
    switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        work.established(wsi);
        return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        return work.receive(wsi, static_cast<const char*>(in), length);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        return work.write(wsi);
    case LWS_CALLBACK_TIMER:
        return work.timer(wsi);
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
        return work.closedByPeer(wsi, length);
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        work.finish(!link->clientClosing);
        forget(link);
        return 0;
    case LWS_CALLBACK_CLIENT_CLOSED:
        work.finish(link->failCode != 0 || !(link->peerClosed || link->clientClosing));
        forget(link);
        return 0;
    // The last call for every connection: one that ended without either of
    // the above (the server never answered the opening in time) failed.
    case LWS_CALLBACK_WSI_DESTROY:
        work.finish(!link->clientClosing);
        forget(link);
        return 0;
    default:
        return 0;
    }
}

} // namespace network
} // namespace cocos2d
