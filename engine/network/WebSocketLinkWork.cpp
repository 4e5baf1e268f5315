#include "network/WebSocketLinkWork.h"

#include <libwebsockets.h>

namespace cocos2d {
namespace network {

void WebSocketLinkWork::finish(bool withError) {
    if (link_.finished) return;
    link_.finished = true;
    link_.wsi = nullptr;
    link_.state = WebSocket::State::CLOSED;
    if (withError) {
        service_.post(shared_, [](WebSocket& ws) { ws.dispatchError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
    }
    service_.post(shared_, [](WebSocket& ws) { ws.dispatchClose(); });
}

void WebSocketLinkWork::attend() {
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

WebSocketLinkWork::Queued WebSocketLinkWork::takeQueued() {
    Queued queued;
    std::lock_guard<std::mutex> guard(link_.lock);
    if (!link_.outgoing.empty()) {
        queued.message = std::move(link_.outgoing.front());
        link_.outgoing.pop_front();
        queued.haveMessage = true;
    }
    queued.more = !link_.outgoing.empty();
    queued.closing = link_.closeRequested;
    return queued;
}

void WebSocketLinkWork::deliverMessage(std::vector<char>&& message, bool binary) {
    auto bytes = std::make_shared<std::vector<char>>(std::move(message));
    link_.pendingEvents += 1;
    link_.pendingBytes += bytes->size();
    // Counted down on the main thread whether or not the socket still listens.
    service_.handOver([link = shared_, bytes, binary] {
        link->pendingEvents -= 1;
        link->pendingBytes -= bytes->size();
        WebSocketService* service = WebSocketService::running();
        if (link->readingPaused && link->pendingEvents == 0 && service) service->wake(link);
        if (!link->owner) return;
        WebSocket::Data data;
        data.bytes = bytes->data();
        data.len = bytes->size();
        data.isBinary = binary;
        link->owner->dispatchMessage(data);
    });
}

void WebSocketLinkWork::pauseIfOverBounds() {
    if (link_.pendingEvents < WebSocket::maxPendingEvents && link_.pendingBytes < WebSocket::maxPendingBytes) return;
    link_.readingPaused = true;
    lws_rx_flow_control(wsi_, 0);
}

} // namespace network
} // namespace cocos2d
