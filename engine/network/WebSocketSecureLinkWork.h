#pragma once

#include "network/WebSocketLinkWork.h"

namespace cocos2d {
namespace network {

// A wss:// connection, whose WebSocket protocol libwebsockets 4.1 speaks
// itself: it cannot carry TLS on the raw connections the ws:// ones use.
class WebSocketSecureLinkWork : public WebSocketLinkWork {
public:
    using WebSocketLinkWork::WebSocketLinkWork;

    // Handles the WebSocket connection's callbacks; the return is libwebsockets'.
    int onEvent(int reason, void* in, size_t length);

private:
    void established();
    int receive(const char* bytes, size_t length);
    int write();
    int timer();
    int closedByPeer(size_t length);
    void fail(int code);
    bool oversized(size_t length) const;
    int closeWith(int status, int waitSeconds);
};

} // namespace network
} // namespace cocos2d
