/*
 * Lets URLs with the same host and port share one connection within the process. connect() finds
 * or makes the connection, then the client for the URL's path. forget() moves a connection from
 * connections_ to ending_, which frees its key for a successor, and remove() takes it out of both
 * just before its deletion.
 */
#include "network/SocketIO.h"

#include "network/NetworkUrl.h"
#include "network/SIOClient.h"
#include "network/SIOConnection.h"
#include "network/UrlPercentEncoding.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace cocos2d {
namespace network {

namespace {
SocketIO* sharedSocketIO = nullptr;
}

SocketIO& SocketIO::instance() {
    if (!sharedSocketIO) sharedSocketIO = new SocketIO();
    return *sharedSocketIO;
}

void SocketIO::destroyInstance() {
    // Each drop() takes its connection out of these containers through remove(), which lets both
    // loops finish. The instance has to outlive them, since the connections refer to it.
    SocketIO* dying = sharedSocketIO;
    if (!dying) return;
    while (!dying->connections_.empty()) dying->connections_.begin()->second->drop();
    while (!dying->ending_.empty()) (*dying->ending_.begin())->drop();
    sharedSocketIO = nullptr;
    delete dying;
}

SIOClient* SocketIO::connect(SIODelegate& delegate, const std::string& url) {
    // Takes ownership at once: the delegate is deleted when the URL is refused or the endpoint
    // already has a client, and passes to the new client otherwise.
    std::unique_ptr<SIODelegate> owned(&delegate);
    NetworkUrl parts;
    const bool hasScheme = url.find("://") != std::string::npos;
    if (!parts.parse(percentEncodeUrl(hasScheme ? url : "http://" + url))) return nullptr;
    const std::string key = parts.host.urlHostText() + ":" + std::to_string(parts.port);
    const std::string path = parts.pathOnly();
    const std::string endpoint = path == "/" ? std::string() : path;

    SocketIO& self = instance();
    SIOConnection*& connection = self.connections_[key];
    if (!connection) connection = new SIOConnection(self, key, parts);
    if (SIOClient* existing = connection->findClient(endpoint)) return existing;
    return connection->addClient(endpoint, parts.query(), owned.release());
}

double SocketIO::handshakeTimeoutSeconds() {
    constexpr double defaultSeconds = 20;
    const char* text = std::getenv("ENGINE_SOCKETIO_HANDSHAKE_TIMEOUT");
    if (!text) return defaultSeconds;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // Text after the number disqualifies it: "5s" stops at the "s" and gives 20.
    const bool usable = end != text && *end == '\0' && std::isfinite(seconds) && seconds > 0;
    return usable ? seconds : defaultSeconds;
}

void SocketIO::forget(SIOConnection* connection) {
    const auto found = connections_.find(connection->key());
    // A connection can be forgotten twice, and by then another may hold its key; the comparison
    // keeps that one registered.
    if (found != connections_.end() && found->second == connection) connections_.erase(found);
    ending_.insert(connection);
}

void SocketIO::remove(SIOConnection* connection) {
    forget(connection);
    ending_.erase(connection);
}

} // namespace network
} // namespace cocos2d
