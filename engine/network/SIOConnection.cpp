/*
 * Runs one Socket.IO session from HTTP handshake to closed socket and shares it among the clients
 * in clients_, keyed by endpoint. onHandshake() opens the WebSocket, onOpen() asks for the named
 * endpoints, and onPacket() routes each decoded frame to its client, while tick() watches the
 * timeouts. Delegate handlers may disconnect clients or end the connection from inside a call, so
 * the code holds clients with RefPtr and tests alive_ before touching members again. Shutdown goes
 * through end(), and the object deletes itself once socket_ is null.
 */
#include "network/SIOConnection.h"

#include "app/ServiceUpdates.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "network/SIOClient.h"

#include <algorithm>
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

// The port is written even when it is the scheme's default.
std::string hostPart(const NetworkUrl& url) { return url.host.urlHostText() + ":" + std::to_string(url.port); }

// Tells a client that ends without having connected how many of its
// messages and events never went out.
void reportUnsent(SIOClient& client) {
    // Taking the count also empties the queue, so a second report for the same client finds zero
    // and stays silent.
    const size_t count = client.dropUnsent();
    SocketIO::SIODelegate* delegate = client.getDelegate();
    if (count > 0 && delegate) {
        delegate->onError(&client, "sends and emits not sent (the client never connected): " + std::to_string(count));
    }
}

// A time of the handshake answer in whole seconds, held to 1 s .. 1 day.
std::chrono::seconds handshakeSeconds(const std::string& field) {
    constexpr long longest = 24 * 60 * 60;
    // Text without a leading number reads as 0 and becomes 1 s; "60" stays 60 and "999999" becomes
    // 86400.
    return std::chrono::seconds(std::clamp(std::strtol(field.c_str(), nullptr, 10), 1L, longest));
}

} // namespace

SIOConnection::SIOConnection(SocketIO& owner, const std::string& key, const NetworkUrl& url)
    : owner_(owner), key_(key), url_(url) {
    // Uses this object as the key, so unscheduling with the same pointer in end() or the
    // destructor stops the ticks.
    ServiceUpdates::schedule(this, [this](float) { tick(); }, 0);
    startHandshake();
}

SIOConnection::~SIOConnection() {
    *alive_ = false;
    ServiceUpdates::unschedule(this);
    releaseClients();
}

SIOClient* SIOConnection::findClient(const std::string& endpoint) const { return clientFor(endpoint); }

SIOClient* SIOConnection::addClient(const std::string& endpoint, const std::string& query,
                                    SocketIO::SIODelegate* delegate) {
    auto* client = new SIOClient(this, endpoint, query, delegate);
    clients_[endpoint] = client;
    if (endpoint.empty() && serverConnected_) {
        // The server connected the default endpoint before this client came:
        // it hears so on the next frame, once its script has its handlers.
        client->markConnected();
        announceDefault_ = true;
    } else if (open_ && !endpoint.empty()) {
        // Before the socket is open nothing is sent here, because onOpen() sends the connect
        // frames of the clients present by then.
        sendConnectFrame(*client);
    }
    return client;
}

// "1::/chat:?token=x": the endpoint's own query rides in the data part.
void SIOConnection::sendConnectFrame(const SIOClient& client) {
    const std::string& query = client.getQuery();
    sendPacket({SocketIOPacket::CONNECT, "", client.getEndpoint(), query.empty() ? "" : "?" + query});
}

std::string SIOConnection::querySuffix() const {
    const std::string query = url_.query();
    return query.empty() ? query : "?" + query;
}

void SIOConnection::sendPacket(const SocketIOPacket& packet) {
    // A packet is dropped silently while the socket is missing, not yet open or ending. Callers
    // such as disconnectClient() can therefore call this in any state.
    if (socket_ && open_ && !ended_) socket_->send(packet.encode());
}

void SIOConnection::disconnectClient(SIOClient* client) {
    if (ended_) return;
    const std::string endpoint = client->getEndpoint();
    sendPacket({SocketIOPacket::DISCONNECT, "", endpoint, ""});
    if (endpoint.empty()) {
        // The server may hang up as soon as it reads the packet, before the
        // socket's close frame is out: however the socket ends, it is the
        // disconnect asked for. A connect from now on makes another
        // connection, while this one's clients wait for their "disconnect".
        disconnecting_ = true;
        owner_.forget(this);
        // With a socket, the clients hear of the end from onClose(); without one there is no close
        // to wait for, so end() runs now and deletes this object.
        if (socket_) socket_->close();
        else end("");
        return;
    }
    // The client's handlers may end the connection.
    const RefPtr<SIOClient> held = client;
    const std::weak_ptr<bool> alive = alive_;
    // Out of the map and detached before any handler runs, so a handler that connects to this
    // endpoint again gets a new client, and sends on the old one do nothing. The release gives up
    // the connection's own reference; held keeps the client valid for the calls below.
    clients_.erase(endpoint);
    client->detach();
    client->release();
    reportUnsent(*client);
    if (SocketIO::SIODelegate* delegate = client->getDelegate()) delegate->onClose(client);
    // The last client to leave takes the connection with it. The alive test comes first because a
    // handler may already have caused this object to be deleted.
    if (!alive.expired() && clients_.empty()) end("");
}

void SIOConnection::drop() {
    ended_ = true;
    // Needs key_, so it has to come before the deletion.
    owner_.remove(this);
    delete socket_;
    delete this;
}

void SIOConnection::startHandshake() {
    auto* request = new HttpRequest();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl((url_.isSecure() ? "https://" : "http://") + hostPart(url_) + "/socket.io/1/" + querySuffix());
    std::weak_ptr<bool> alive = alive_;
    request->setResponseCallback([this, alive](HttpClient*, HttpResponse* response) {
        // The answer can arrive after end() has deleted a connection that had no socket yet; the
        // weak pointer then fails to lock and the answer is ignored.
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
    // An answer such as "abc:60:60:websocket,xhr-polling" passes, with "abc" as the session id and
    // 60 s as the heartbeat timeout. Fewer than four fields, an empty id or a transport list
    // without websocket ends the connection.
    if (!answered || fields.size() < 4 || fields[0].empty() || fields[3].find("websocket") == std::string::npos) {
        // No socket exists yet, so this deletes the object; nothing may touch a member afterwards.
        end(answered ? "unusable handshake answer" : "handshake failed");
        return;
    }
    sid_ = fields[0];
    heartbeatTimeout_ = handshakeSeconds(fields[1]);
    socket_ = new WebSocket();
    const std::string scheme = url_.isSecure() ? "wss://" : "ws://";
    socket_->init(*this, scheme + hostPart(url_) + "/socket.io/1/websocket/" + sid_ + querySuffix());
}

void SIOConnection::onOpen(WebSocket*) {
    // Set before the frames go out, since sendPacket() drops packets until it is true.
    open_ = true;
    lastHeard_ = std::chrono::steady_clock::now();
    forEachClient([this](SIOClient& client) {
        // The default endpoint is left out: the server connects it unasked, and its client waits
        // for that frame.
        if (!client.getEndpoint().empty()) sendConnectFrame(client);
    });
}

void SIOConnection::onMessage(WebSocket*, const WebSocket::Data& data) {
    if (ended_) return;
    // Counts before decoding, so even a malformed frame proves that the server is still there.
    lastHeard_ = std::chrono::steady_clock::now();
    SocketIOPacket packet;
    if (data.isBinary || !SocketIOPacket::decode(std::string_view(data.bytes, data.len), packet)) {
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
    // Noted before the lookup, because the default endpoint may have no client yet; addClient()
    // reads it when one comes later.
    if (packet.type == SocketIOPacket::CONNECT && packet.endpoint.empty()) serverConnected_ = true;
    // The client outlives what its handlers do to it.
    const RefPtr<SIOClient> held = clientFor(packet.endpoint);
    SIOClient* client = held.get();
    SocketIO::SIODelegate* delegate = client ? client->getDelegate() : nullptr;
    if (!delegate) return;
    std::string name;
    std::string argument;
    switch (packet.type) {
    case SocketIOPacket::DISCONNECT:
        // Also answers the server with a disconnect frame for the endpoint before the client is
        // let go.
        disconnectClient(client);
        break;
    case SocketIOPacket::CONNECT:
        // Comes before the handler, so the packets that waited go out ahead of those the handler
        // sends.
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
        // Before its connect, an error is the server's refusal.
        if (client->isConnected()) {
            delegate->onError(client, packet.data);
        } else {
            failClient(client, packet.data);
        }
        break;
    default:
        break;
    }
}

// A connection the script is leaving only waits for its socket to close.
void SIOConnection::tick() {
    if (ended_ || disconnecting_) return;
    if (open_ && std::chrono::steady_clock::now() - lastHeard_ > heartbeatTimeout_) {
        log("SocketIO: %s silent past its heartbeat timeout", key_.c_str());
        end("");
        return;
    }
    // The connect handler may end and delete this connection, so the deadlines are checked only if
    // it still exists.
    const std::weak_ptr<bool> alive = alive_;
    announceDefaultClient();
    if (!alive.expired()) failLateClients();
}

void SIOConnection::announceDefaultClient() {
    if (!announceDefault_) return;
    // Cleared before the handler runs, so the event is given once. The client is looked up afresh
    // because it may have left since addClient() set the flag.
    announceDefault_ = false;
    const RefPtr<SIOClient> held = clientFor("");
    SocketIO::SIODelegate* delegate = held ? held->getDelegate() : nullptr;
    if (delegate && held->isConnected()) delegate->onConnect(held.get());
}

void SIOConnection::failLateClients() {
    const auto now = std::chrono::steady_clock::now();
    forEachClient([this, now](SIOClient& client) {
        // The deadline counts from the client's creation, so for the first client it also covers
        // the HTTP handshake.
        if (client.isConnected() || now < client.getConnectDeadline()) return;
        log("SocketIO: %s%s did not connect in time", key_.c_str(), client.getEndpoint().c_str());
        failClient(&client, client.getEndpoint().empty() ? "handshake timed out" : "connect timed out");
    });
}

void SIOConnection::failClient(SIOClient* client, const std::string& error) {
    if (client->getEndpoint().empty()) {
        end(error);
        return;
    }
    const RefPtr<SIOClient> held = client;
    const std::weak_ptr<bool> alive = alive_;
    if (SocketIO::SIODelegate* delegate = client->getDelegate()) delegate->onError(client, error);
    // The error handler may have disconnected the client or connected a new one to the same
    // endpoint. Comparing pointers leaves such a successor alone.
    if (!alive.expired() && clientFor(client->getEndpoint()) == client) disconnectClient(client);
}

// Only remembered here; onClose() turns it into the "connection lost" error.
void SIOConnection::onError(WebSocket*, const WebSocket::ErrorCode&) { lost_ = true; }

void SIOConnection::onClose(WebSocket* ws) {
    delete ws;
    // Cleared before end() is called, so that end() sees no socket left and finishes by deleting
    // this object.
    socket_ = nullptr;
    open_ = false;
    // Without its socket, an ending connection deletes itself.
    if (ended_) {
        finishWithoutSocket();
    } else {
        end(lost_ && !disconnecting_ ? "connection lost" : "");
    }
}

void SIOConnection::end(const std::string& error) {
    if (ended_) return;
    // Set first as the guard against re-entry: from here on sendPacket(), disconnectClient() and a
    // nested end() return without effect, even when a handler calls them for a client not yet
    // detached.
    ended_ = true;
    ServiceUpdates::unschedule(this);
    // Frees the key, so a handler that connects to the same host and port gets a new connection
    // instead of this one.
    owner_.forget(this);
    // The clients go first: a script may connect again from its handler.
    std::map<std::string, SIOClient*> ending;
    ending.swap(clients_);
    for (const auto& entry : ending) {
        SIOClient* client = entry.second;
        client->detach();
        SocketIO::SIODelegate* delegate = client->getDelegate();
        if (delegate && !error.empty()) delegate->onError(client, error);
        reportUnsent(*client);
        if (delegate) delegate->onClose(client);
        // The map's reference keeps the client valid through its handlers, so it is given up last.
        client->release();
    }
    if (socket_) {
        socket_->close();
    } else {
        finishWithoutSocket();
    }
}

void SIOConnection::finishWithoutSocket() {
    // Deletion needs both conditions: the clients have been told, and no socket is left that could
    // still call back into this object.
    if (!ended_ || socket_) return;
    owner_.remove(this);
    delete this;
}

void SIOConnection::releaseClients() {
    std::map<std::string, SIOClient*> dropping;
    dropping.swap(clients_);
    for (const auto& entry : dropping) {
        // A script may hold its own reference, and the client would otherwise keep a pointer to
        // the deleted connection. No delegate is called here.
        entry.second->detach();
        entry.second->release();
    }
}

void SIOConnection::forEachClient(const std::function<void(SIOClient&)>& visit) {
    // A copy, because a visit may erase from or add to clients_, which would upset a loop over the
    // map itself.
    std::vector<RefPtr<SIOClient>> present;
    for (const auto& entry : clients_) present.emplace_back(entry.second);
    const std::weak_ptr<bool> alive = alive_;
    for (const RefPtr<SIOClient>& client : present) {
        // The order matters: ended_ is a member and may be read only while the object is alive.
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
