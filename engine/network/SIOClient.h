#pragma once

#include "base/Ref.h"
#include "network/SocketIO.h"

#include <chrono>
#include <memory>
#include <string>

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

    // A message, a named event with one payload, and leaving the endpoint;
    // nothing once the client is disconnected. The message goes out as UTF-8;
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

    // Called by the connection.
    void markConnected() { connected_ = true; }
    void detach() {
        connection_ = nullptr;
        connected_ = false;
    }

private:
    SIOConnection* connection_;
    std::string endpoint_;
    std::string query_;
    std::chrono::steady_clock::time_point connectDeadline_;
    std::unique_ptr<SocketIO::SIODelegate> delegate_;
    std::string tag_;
    bool connected_ = false;
};

} // namespace network
} // namespace cocos2d
