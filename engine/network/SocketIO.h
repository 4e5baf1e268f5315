#pragma once

#include <map>
#include <set>
#include <string>

namespace cocos2d {
namespace network {

class SIOClient;
class SIOConnection;

// Socket.IO clients (protocol revision 1): one connection per host and port,
// one client per endpoint (the URL's path) on it, so the same URL gives the
// same client until it ends or the script disconnects it; a connect after
// that makes a new client (and, after a disconnect of the default endpoint,
// a new connection), whether the old one has finished closing or not.
class SocketIO {
public:
    // The receiver of a client's events, on the main thread.
    class SIODelegate {
    public:
        virtual ~SIODelegate() = default;
        virtual void onConnect(SIOClient* client) {}
        virtual void onMessage(SIOClient* client, const std::string& data) {}
        virtual void onClose(SIOClient* client) = 0;
        virtual void onError(SIOClient* client, const std::string& data) = 0;
        // A named event from the server, with its first argument as text
        // (name and text keep lone surrogates as SocketIOPacket::readEvent
        // gives them).
        virtual void fireEventToScript(SIOClient* client, const std::string& eventName, const std::string& data) {}
    };

    // The client for the URL ("http://", "https://", "ws://" or "wss://";
    // none means "http://"), made and connecting when there is none. The
    // URL is percent-encoded as a browser sends it; its path names the
    // endpoint; its query goes with the handshake of a new connection and
    // with the endpoint's connect frame. The delegate is taken over: it goes
    // with the new client, or at once when the URL's client exists already
    // (that client keeps its own). Null for a URL that cannot be used.
    static SIOClient* connect(SIODelegate& delegate, const std::string& url);
    static SIOClient* connect(const std::string& url, SIODelegate& delegate) { return connect(delegate, url); }

    // Seconds a client waits for its endpoint to connect (the handshake, the
    // WebSocket's opening and the server's connect frame) before it fails:
    // ENGINE_SOCKETIO_HANDSHAKE_TIMEOUT when set to a positive number, else 20.
    static double handshakeTimeoutSeconds();

    // Closes every connection without telling its clients, which go with
    // it; the next connect starts afresh (a restart of the scripts, the end
    // of the process).
    static void destroyInstance();

    // Called by a connection that ends or that the script leaves: the next
    // connect to its host makes another, and it waits for its socket to
    // close.
    void forget(SIOConnection* connection);
    // Called by a connection that goes.
    void remove(SIOConnection* connection);

private:
    static SocketIO& instance();

    std::map<std::string, SIOConnection*> connections_;
    std::set<SIOConnection*> ending_;
};

} // namespace network
} // namespace cocos2d
