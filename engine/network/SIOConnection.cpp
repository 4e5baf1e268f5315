#include "network/SIOConnection.h"

#include "app/Director.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/SIOClient.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace cocos2d {
namespace network {

namespace {

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(part);
    return parts;
}

std::string hostPart(const NetworkUrl& url) {
    const std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    return host + ":" + std::to_string(url.port);
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

} // namespace

SIOConnection::SIOConnection(SocketIO& owner, const std::string& key, const NetworkUrl& url)
    : owner_(owner), key_(key), url_(url) {
    startHandshake();
}

SIOConnection::~SIOConnection() {
    *alive_ = false;
    scheduler()->unscheduleAllForTarget(this);
    releaseClients();
}

SIOClient* SIOConnection::findClient(const std::string& endpoint) const { return clientFor(endpoint); }

SIOClient* SIOConnection::addClient(const std::string& endpoint, SocketIO::SIODelegate* delegate) {
    auto* client = new SIOClient(this, endpoint, delegate);
    clients_[endpoint] = client;
    if (open_ && !endpoint.empty()) sendPacket({SocketIOPacket::CONNECT, "", endpoint, ""});
    return client;
}

void SIOConnection::sendPacket(const SocketIOPacket& packet) {
    if (socket_ && open_ && !ended_) socket_->send(packet.encode());
}

void SIOConnection::disconnectClient(SIOClient* client) {
    if (ended_) return;
    const std::string endpoint = client->getEndpoint();
    sendPacket({SocketIOPacket::DISCONNECT, "", endpoint, ""});
    if (endpoint.empty()) {
        if (socket_) socket_->close();
        else end("");
        return;
    }
    const RefPtr<SIOClient> held = client;
    clients_.erase(endpoint);
    client->detach();
    client->release();
    if (SocketIO::SIODelegate* delegate = client->getDelegate()) delegate->onClose(client);
    if (clients_.empty()) end("");
}

void SIOConnection::drop() {
    ended_ = true;
    owner_.forget(this);
    delete socket_;
    delete this;
}

void SIOConnection::startHandshake() {
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl((url_.isSecure() ? "https://" : "http://") + hostPart(url_) + "/socket.io/1/");
    std::weak_ptr<bool> alive = alive_;
    request->setResponseCallback([this, alive](HttpClient*, HttpResponse* response) {
        if (alive.lock()) onHandshake(response);
    });
    HttpClient::getInstance()->send(request);
    request->release();
}

// The answer is "sid:heartbeat timeout:close timeout:transports".
void SIOConnection::onHandshake(HttpResponse* response) {
    if (ended_) return;
    const std::vector<char>& body = *response->getResponseData();
    const std::vector<std::string> fields = splitAt(std::string(body.begin(), body.end()), ':');
    const bool answered = response->isSucceed() && response->getResponseCode() == 200;
    if (!answered || fields.size() < 4 || fields[0].empty() || fields[3].find("websocket") == std::string::npos) {
        end(answered ? "unusable handshake answer" : "handshake failed");
        return;
    }
    sid_ = fields[0];
    heartbeatTimeout_ = std::chrono::seconds(std::max(1L, std::strtol(fields[1].c_str(), nullptr, 10)));
    socket_ = new WebSocket();
    const std::string scheme = url_.isSecure() ? "wss://" : "ws://";
    socket_->init(*this, scheme + hostPart(url_) + "/socket.io/1/websocket/" + sid_);
}

void SIOConnection::onOpen(WebSocket*) {
    open_ = true;
    lastHeard_ = std::chrono::steady_clock::now();
    scheduler()->schedulePerFrame([this](float) { checkHeartbeat(); }, this, 0, false);
    forEachClient([this](SIOClient& client) {
        if (!client.getEndpoint().empty()) sendPacket({SocketIOPacket::CONNECT, "", client.getEndpoint(), ""});
    });
}

void SIOConnection::onMessage(WebSocket*, const WebSocket::Data& data) {
    if (ended_) return;
    lastHeard_ = std::chrono::steady_clock::now();
    SocketIOPacket packet;
    if (data.isBinary || !SocketIOPacket::decode(std::string(data.bytes, data.len), packet)) {
        forEachClient([](SIOClient& client) {
            if (SocketIO::SIODelegate* delegate = client.getDelegate()) delegate->onError(&client, "malformed frame");
        });
        return;
    }
    onPacket(packet);
}

void SIOConnection::onPacket(const SocketIOPacket& packet) {
    if (packet.type == SocketIOPacket::HEARTBEAT) {
        sendPacket({SocketIOPacket::HEARTBEAT, "", "", ""});
        return;
    }
    if (packet.type == SocketIOPacket::DISCONNECT && packet.endpoint.empty()) {
        end("");
        return;
    }
    // The client outlives what its handlers do to it.
    const RefPtr<SIOClient> held = clientFor(packet.endpoint);
    SIOClient* client = held.get();
    SocketIO::SIODelegate* delegate = client ? client->getDelegate() : nullptr;
    if (!delegate) return;
    std::string name;
    std::string argument;
    switch (packet.type) {
    case SocketIOPacket::DISCONNECT:
        disconnectClient(client);
        break;
    case SocketIOPacket::CONNECT:
        client->markConnected();
        delegate->onConnect(client);
        break;
    case SocketIOPacket::MESSAGE:
    case SocketIOPacket::JSON:
        delegate->onMessage(client, packet.data);
        break;
    case SocketIOPacket::EVENT:
        if (SocketIOPacket::readEvent(packet.data, name, argument)) {
            delegate->fireEventToScript(client, name, argument);
        } else {
            delegate->onError(client, "malformed event");
        }
        break;
    case SocketIOPacket::ERROR:
        delegate->onError(client, packet.data);
        break;
    default:
        break;
    }
}

void SIOConnection::checkHeartbeat() {
    if (!ended_ && std::chrono::steady_clock::now() - lastHeard_ > heartbeatTimeout_) {
        log("SocketIO: %s silent past its heartbeat timeout", key_.c_str());
        end("");
    }
}

void SIOConnection::onError(WebSocket*, const WebSocket::ErrorCode&) { lost_ = true; }

void SIOConnection::onClose(WebSocket* ws) {
    delete ws;
    socket_ = nullptr;
    open_ = false;
    // Without its socket, an ending connection deletes itself.
    if (ended_) {
        finishWithoutSocket();
    } else {
        end(lost_ ? "connection lost" : "");
    }
}

void SIOConnection::end(const std::string& error) {
    if (ended_) return;
    ended_ = true;
    scheduler()->unscheduleAllForTarget(this);
    owner_.forget(this);
    // The clients go first: a script may connect again from its handler.
    std::map<std::string, SIOClient*> ending;
    ending.swap(clients_);
    for (const auto& entry : ending) {
        SIOClient* client = entry.second;
        client->detach();
        SocketIO::SIODelegate* delegate = client->getDelegate();
        if (delegate && !error.empty()) delegate->onError(client, error);
        if (delegate) delegate->onClose(client);
        client->release();
    }
    if (socket_) {
        socket_->close();
    } else {
        finishWithoutSocket();
    }
}

void SIOConnection::finishWithoutSocket() {
    if (ended_ && !socket_) delete this;
}

void SIOConnection::releaseClients() {
    std::map<std::string, SIOClient*> dropping;
    dropping.swap(clients_);
    for (const auto& entry : dropping) {
        entry.second->detach();
        entry.second->release();
    }
}

void SIOConnection::forEachClient(const std::function<void(SIOClient&)>& visit) {
    std::vector<RefPtr<SIOClient>> present;
    for (const auto& entry : clients_) present.emplace_back(entry.second);
    const std::weak_ptr<bool> alive = alive_;
    for (const RefPtr<SIOClient>& client : present) {
        if (alive.expired() || ended_) return;
        if (clientFor(client->getEndpoint()) == client.get()) visit(*client.get());
    }
}

SIOClient* SIOConnection::clientFor(const std::string& endpoint) const {
    const auto found = clients_.find(endpoint);
    return found == clients_.end() ? nullptr : found->second;
}

} // namespace network
} // namespace cocos2d
