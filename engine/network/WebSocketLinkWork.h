#pragma once

#include "network/WebSocketService.h"

#include <memory>
#include <vector>

struct lws;

namespace cocos2d {
namespace network {

// Service-thread work on one connection, with the service's state at hand:
// what every connection does whichever way its protocol is spoken.
class WebSocketLinkWork {
public:
    WebSocketLinkWork(WebSocketService& service, lws* wsi, WebSocketLink& link, std::shared_ptr<WebSocketLink> shared)
        : service_(service), wsi_(wsi), link_(link), shared_(std::move(shared)) {}

    // The connection is gone: the main thread hears "close", after "error"
    // when it failed.
    void finish(bool withError);
    // What the main thread asked for since the last wake.
    void attend();

protected:
    // What the main thread queued: the next message, if any, and whether
    // more follow or close() was asked for.
    struct Queued {
        bool haveMessage = false;
        WebSocketLink::Outgoing message;
        bool more = false;
        bool closing = false;
    };
    Queued takeQueued();
    void deliverMessage(std::vector<char>&& message, bool binary);
    // Stops reading while too many received messages wait for the main thread.
    void pauseIfOverBounds();

    WebSocketService& service_;
    lws* wsi_;
    WebSocketLink& link_;
    std::shared_ptr<WebSocketLink> shared_;
};

} // namespace network
} // namespace cocos2d
