#pragma once

#include "network/NetworkUrl.h"
#include "network/SocketIO.h"
#include "network/SocketIOPacket.h"
#include "network/WebSocket.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace cocos2d {
namespace network {

class HttpResponse;
class SIOClient;

// One Socket.IO connection to a host and port: the handshake over HTTP (with
// the query of the URL that made the connection), then the WebSocket that
// carries the frames of every endpoint's client. A server silent for longer
// than its heartbeat timeout (from 1 s to a day, whatever it announces)
// counts as gone; a client whose endpoint has not connected by its deadline,
// or whose connect the server refuses, fails ("error", then "disconnect").
// A client that ends without having connected, other than by the script's
// disconnect(), hears one more "error" before its "disconnect" when its
// messages and events waited for the connect in vain, with how many.
// The connection deletes itself once its socket has closed.
class SIOConnection : public WebSocket::Delegate {
public:
    SIOConnection(SocketIO& owner, const std::string& key, const NetworkUrl& url);
    ~SIOConnection() override;

    const std::string& key() const { return key_; }
    SIOClient* findClient(const std::string& endpoint) const;
    SIOClient* addClient(const std::string& endpoint, const std::string& query, SocketIO::SIODelegate* delegate);

    void sendPacket(const SocketIOPacket& packet);
    void disconnectClient(SIOClient* client);
    // Ends at once without telling the clients, ending or not (a restart of
    // the scripts, the end of the process).
    void drop();

    void onOpen(WebSocket* ws) override;
    void onMessage(WebSocket* ws, const WebSocket::Data& data) override;
    void onClose(WebSocket* ws) override;
    void onError(WebSocket* ws, const WebSocket::ErrorCode& error) override;

private:
    void startHandshake();
    void onHandshake(HttpResponse* response);
    void onPacket(const SocketIOPacket& packet);
    void sendConnectFrame(const SIOClient& client);
    std::string querySuffix() const;
    // Each frame: the heartbeat, a late client's connect event, deadlines.
    void tick();
    void announceDefaultClient();
    void failLateClients();
    // Tells the client why it failed, then lets it go; the default
    // endpoint's failure ends the connection.
    void failClient(SIOClient* client, const std::string& error);
    // Tells every client (error first when given), lets them go and asks the
    // socket to close; the last step happens when the socket has closed.
    void end(const std::string& error);
    void finishWithoutSocket();
    void releaseClients();
    // Calls the function for each client of the moment, in endpoint order,
    // holding each meanwhile. A client that an earlier call disconnects or
    // replaces is skipped, and so is everything after the connection ends.
    void forEachClient(const std::function<void(SIOClient&)>& visit);
    SIOClient* clientFor(const std::string& endpoint) const;

    SocketIO& owner_;
    std::string key_;
    NetworkUrl url_;
    std::map<std::string, SIOClient*> clients_;
    WebSocket* socket_ = nullptr;
    bool open_ = false;
    // The server's connect frame for the default endpoint has arrived.
    bool serverConnected_ = false;
    // A default-endpoint client made after that frame still awaits its event.
    bool announceDefault_ = false;
    bool ended_ = false;
    // The socket failed: its end is a lost connection, unless the script
    // disconnected the default endpoint before.
    bool lost_ = false;
    bool disconnecting_ = false;
    std::string sid_;
    std::chrono::steady_clock::duration heartbeatTimeout_{};
    std::chrono::steady_clock::time_point lastHeard_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace network
} // namespace cocos2d
