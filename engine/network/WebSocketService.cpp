#include "network/WebSocketService.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "network/WebSocketFrameWriter.h"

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
    info.options = LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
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

// Service-thread work on one connection, with the service's state at hand:
// libwebsockets carries the bytes, the opening handshake and the frames are
// done here.
class LinkWork : public WebSocketFrameReader::Listener {
public:
    LinkWork(WebSocketService& service, lws* wsi, WebSocketLink& link, std::shared_ptr<WebSocketLink> shared)
        : service_(service), wsi_(wsi), link_(link), shared_(std::move(shared)) {}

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

    // The server has the connection: the upgrade request goes out, and the
    // server has a while to answer it.
    void connected() {
        link_.handshake = std::make_unique<WebSocketHandshake>(link_.path, link_.hostHeader, link_.protocols,
                                                               WebSocketHandshake::randomKey());
        lws_set_timer_usecs(wsi_, lws_usec_t(WebSocket::openTimeoutSeconds) * LWS_USEC_PER_SEC);
        lws_callback_on_writable(wsi_);
    }

    int receive(const char* bytes, size_t length) {
        if (link_.handshake) return readAnswer(bytes, length);
        return readFrames(bytes, length);
    }

    // Writes one thing per call, the most urgent first: the upgrade request,
    // the close of a failed connection, answers to pings, the answer to the
    // server's close, then one queued message; after the last, the close
    // frame when one was asked for.
    int write() {
        if (link_.handshake) return link_.requestSent ? 0 : writeRequest();
        // Both close frames have passed (and lws has written what it held).
        if (link_.closeSent) return link_.peerClosed ? -1 : 0;
        if (link_.failCode) return writeClose(link_.failCode, WebSocket::failureCloseTimeoutSeconds);
        if (!link_.pongs.empty()) {
            const std::vector<char> payload = std::move(link_.pongs.front());
            link_.pongs.pop_front();
            return writeFrame(WebSocketOpcode::PONG, reinterpret_cast<const unsigned char*>(payload.data()),
                              payload.size());
        }
        if (link_.peerClosed) return writeClose(link_.closeAnswer, WebSocket::failureCloseTimeoutSeconds);
        return writeMessageOrClose();
    }

    // What the main thread asked for since the last wake.
    void attend() {
        if (!wsi_ || link_.finished) return;
        bool closing = false;
        {
            std::lock_guard<std::mutex> guard(link_.lock);
            closing = link_.closeRequested;
        }
        if (link_.state == WebSocket::State::CONNECTING) {
            if (closing) {
                link_.clientClosing = true;
                lws_set_timeout(wsi_, PENDING_TIMEOUT_AWAITING_SERVER_RESPONSE, LWS_TO_KILL_ASYNC);
            }
            return;
        }
        if (link_.readingPaused && link_.pendingEvents < WebSocket::maxPendingEvents / 2 &&
            link_.pendingBytes < WebSocket::maxPendingBytes / 2) {
            link_.readingPaused = false;
            lws_rx_flow_control(wsi_, 1);
        }
        lws_callback_on_writable(wsi_);
    }

    // Ends the wait for the server's answer to the opening handshake, or
    // to the client's close frame.
    int timer() { return link_.handshake || link_.closeSent ? -1 : 0; }

    void onMessage(std::vector<char>&& bytes, bool binary) override {
        if (!link_.closeSent) deliverMessage(std::move(bytes), binary);
    }

    void onPing(const std::vector<char>& payload) override {
        if (link_.closeSent) return;
        link_.pongs.push_back(payload);
        lws_callback_on_writable(wsi_);
    }

    void onClose(int answer) override {
        link_.peerClosed = true;
        link_.closeAnswer = answer;
        link_.state = WebSocket::State::CLOSING;
        lws_callback_on_writable(wsi_);
    }

private:
    int readAnswer(const char* bytes, size_t length) {
        switch (link_.handshake->receive(bytes, length)) {
        case WebSocketHandshake::Progress::INCOMPLETE:
            return 0;
        case WebSocketHandshake::Progress::REFUSED:
            log("WebSocket: the opening handshake failed on %s", link_.handshake->refusal().c_str());
            return -1;
        case WebSocketHandshake::Progress::ACCEPTED:
            break;
        }
        const std::string rest = link_.handshake->takeRest();
        link_.handshake.reset();
        established();
        return readFrames(rest.data(), rest.size());
    }

    void established() {
        link_.state = WebSocket::State::OPEN;
        link_.reader = std::make_unique<WebSocketFrameReader>(WebSocket::maxMessageBytes);
        service_.post(shared_, [](WebSocket& ws) { ws.dispatchOpen(); });
        lws_set_timer_usecs(wsi_, LWS_SET_TIMER_USEC_CANCEL);
        lws_callback_on_writable(wsi_);
    }

    // After a failure, or once the server's close frame came, what arrives
    // is dropped. The server's answer to the client's close ends the
    // connection.
    int readFrames(const char* bytes, size_t length) {
        if (link_.failCode || link_.reader->ended()) return 0;
        const int failure = link_.reader->read(bytes, length, *this);
        if (failure) {
            link_.failCode = failure;
            lws_callback_on_writable(wsi_);
            return 0;
        }
        if (link_.peerClosed && link_.closeSent) return -1;
        if (overPendingBounds(link_)) {
            link_.readingPaused = true;
            lws_rx_flow_control(wsi_, 0);
        }
        return 0;
    }

    int writeRequest() {
        const std::string request = link_.handshake->request();
        link_.requestSent = true;
        std::vector<unsigned char> out(LWS_PRE);
        out.insert(out.end(), request.begin(), request.end());
        return writeOut(out);
    }

    int writeMessageOrClose() {
        WebSocketLink::Outgoing next;
        bool haveMessage = false;
        bool closing = false;
        {
            std::lock_guard<std::mutex> guard(link_.lock);
            if (!link_.outgoing.empty()) {
                next = std::move(link_.outgoing.front());
                link_.outgoing.pop_front();
                haveMessage = true;
            }
            closing = link_.closeRequested;
        }
        if (haveMessage) {
            const auto opcode = next.binary ? WebSocketOpcode::BINARY : WebSocketOpcode::TEXT;
            return writeFrame(opcode, next.bytes.data(), next.bytes.size());
        }
        if (!closing) return 0;
        link_.clientClosing = true;
        return writeClose(1000, WebSocket::closeTimeoutSeconds);
    }

    int writeFrame(WebSocketOpcode opcode, const unsigned char* payload, size_t length) {
        std::vector<unsigned char> out(LWS_PRE);
        out.reserve(LWS_PRE + 14 + length);
        WebSocketFrameWriter::append(out, opcode, payload, length, WebSocketFrameWriter::randomMask());
        return writeOut(out);
    }

    // Sends the close frame and reads on, dropping what comes, until the
    // server's close frame or the timer ends the connection: a server in
    // the middle of sending learns the code instead of finding the
    // connection reset.
    int writeClose(int code, int waitSeconds) {
        link_.state = WebSocket::State::CLOSING;
        link_.closeSent = true;
        std::vector<unsigned char> out(LWS_PRE);
        WebSocketFrameWriter::appendClose(out, code, WebSocketFrameWriter::randomMask());
        lws_set_timer_usecs(wsi_, lws_usec_t(waitSeconds) * LWS_USEC_PER_SEC);
        return writeOut(out);
    }

    // libwebsockets holds what the socket does not take at once and asks
    // for the next write only once it is out; every write asks for the next.
    int writeOut(std::vector<unsigned char>& out) {
        const size_t length = out.size() - LWS_PRE;
        if (lws_write(wsi_, out.data() + LWS_PRE, length, LWS_WRITE_RAW) < 0) return -1;
        lws_callback_on_writable(wsi_);
        return 0;
    }

    void deliverMessage(std::vector<char>&& message, bool binary) {
        auto bytes = std::make_shared<std::vector<char>>(std::move(message));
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
    lws* wsi_;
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
    for (const auto& link : waking) LinkWork(*this, link->wsi, *link, link).attend();
}

void WebSocketService::startConnection(const std::shared_ptr<WebSocketLink>& link) {
    bool closing = false;
    {
        std::lock_guard<std::mutex> guard(link->lock);
        closing = link->closeRequested;
    }
    LinkWork work(*this, nullptr, *link, link);
    if (closing) {
        work.finish(false);
        return;
    }
    // A raw connection: libwebsockets only carries the bytes (through TLS for wss).
    lws_client_connect_info info{};
    info.context = state_->context;
    info.address = link->address.c_str();
    info.port = link->port;
    info.ssl_connection = link->secure ? LCCSCF_USE_SSL : 0;
    info.host = link->address.c_str();
    info.method = "RAW";
    info.protocol = protocolName;
    info.local_protocol_name = protocolName;
    info.userdata = link.get();
    info.pwsi = &link->wsi;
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
    LinkWork work(*this, wsi, *link, link);
    switch (reason) {
    case LWS_CALLBACK_RAW_CONNECTED:
        work.connected();
        return 0;
    case LWS_CALLBACK_RAW_RX:
        return work.receive(static_cast<const char*>(in), length);
    case LWS_CALLBACK_RAW_WRITEABLE:
        return work.write();
    case LWS_CALLBACK_TIMER:
        return work.timer();
    case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        work.finish(!link->clientClosing);
        forget(link);
        return 0;
    case LWS_CALLBACK_RAW_CLOSE:
        work.finish(link->failCode != 0 || !(link->peerClosed || link->clientClosing));
        forget(link);
        return 0;
    // The last call for every connection: one that ended without either of
    // the above failed.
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
