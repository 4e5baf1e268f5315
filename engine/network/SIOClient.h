#pragma once

#include "base/Ref.h"
#include "network/SocketIO.h"
#include "network/SocketIOPacket.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

class SIOConnection;

// One endpoint of a Socket.IO connection. Its connection owns it and lets it
// go after its "disconnect" event; the client owns its delegate.
class SIOClient : public Ref {
public:
    // The query goes with the endpoint's connect frame; the client fails
    // when its endpoint has not connected by the deadline.
    SIOClient(SIOConnection* connection, const std::string& endpoint, const std::string& query,
              SocketIO::SIODelegate* delegate);
    ~SIOClient() override;

    // A message, a named event with one payload, and leaving the endpoint.
    // Messages and events made before the client has connected wait, and go
    // out in the order made as it connects, before any made later; nothing
    // goes once the script has disconnected the client (what waited is
    // dropped then) or the client has ended. The message goes out as UTF-8;
    // an event's name and payload may be WTF-8 (see SocketIOPacket::eventData).
    void send(const std::string& message);
    void emit(const std::string& eventName, const std::string& payload);
    void disconnect();

    const std::string& getEndpoint() const { return endpoint_; }
    const std::string& getQuery() const { return query_; }
    std::chrono::steady_clock::time_point getConnectDeadline() const { return connectDeadline_; }
    SocketIO::SIODelegate* getDelegate() const { return delegate_.get(); }
    bool isConnected() const { return connected_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Called by the connection: the endpoint connected (what waited goes
    // out), the client leaves its connection, and the messages and events
    // that never went out are dropped (how many).
    void markConnected();
    void detach() {
        connection_ = nullptr;
        connected_ = false;
    }
    std::size_t dropUnsent();

private:
    void post(SocketIOPacket packet);

    SIOConnection* connection_;
    std::string endpoint_;
    std::string query_;
    std::chrono::steady_clock::time_point connectDeadline_;
    std::unique_ptr<SocketIO::SIODelegate> delegate_;
    std::string tag_;
    bool connected_ = false;
    // The script has called disconnect().
    bool leaving_ = false;
    std::vector<SocketIOPacket> unsent_;
};

} // namespace network
} // namespace cocos2d
