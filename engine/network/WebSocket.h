#pragma once

#include "base/MallocBuffer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

struct WebSocketLink;

// A WebSocket client connection (ws:// and wss://). Every socket shares one
// client context served by one thread; the delegate's operations run on the
// main thread. Events of one socket: at most one "open", then messages
// until close() is called, with "close" always the last (a failed
// connection, or one lost without a closing handshake, gives "error" just
// before it: so does one that a bound below ends before its closing
// handshake completed, with messages or a close frame not yet out or
// unanswered). A socket closed while connecting hears only "close". The
// socket may be deleted inside the delegate's close operation.
class WebSocket {
public:
    enum class State { CONNECTING, OPEN, CLOSING, CLOSED };
    enum class ErrorCode { TIME_OUT, CONNECTION_FAILURE, UNKNOWN };

    // One received message; the bytes are the whole message, reassembled
    // from its fragments. They lie in `storage`, which a delegate may take
    // (and later free with free()) to keep them without a copy.
    struct Data {
        char* bytes = nullptr;
        size_t len = 0;
        bool isBinary = false;
        MallocBuffer* storage = nullptr;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    // A message above this size closes the connection with 1009.
    static constexpr size_t maxMessageBytes = size_t(16) << 20;
    // Received messages waiting for the main thread: past either bound the
    // socket stops reading until the main thread catches up.
    static constexpr size_t maxPendingEvents = 1024;
    static constexpr size_t maxPendingBytes = size_t(32) << 20;
    // Seconds the client gives the connection to be made, and then the
    // server to answer the opening handshake; past either the socket fails.
    static constexpr int connectTimeoutSeconds = 20;
    static constexpr int openTimeoutSeconds = 5;
    // Seconds the client waits for the server's answer to its close frame
    // before it drops the connection: after close(), and after failing the
    // connection (a message past the bound, a broken close frame).
    static constexpr int closeTimeoutSeconds = 5;
    static constexpr int failureCloseTimeoutSeconds = 1;
    // The longest request target (path and query, percent-encoded) the
    // opening handshake carries, as servers take request heads of 8-16 KiB.
    static constexpr size_t maxRequestTargetBytes = 16384;

    WebSocket();
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting to the URL as a browser sends it (percent-encoded,
    // without its fragment); false for a URL that cannot be used (or whose
    // request target is too long), whose failure then arrives as error and
    // close events like any other.
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr);

    // Queued and written when the connection can take them; nothing unless open.
    void send(const std::string& message);
    void send(const unsigned char* binaryMessage, unsigned int length);
    // Sends the close frame (1000) after what is queued.
    void close();
    // The state as the main thread has seen it: open from the open event,
    // closing from close(), closed from the close event. An open event that
    // finds the socket closing (its handshake completed before the service
    // thread heard of the close) is dropped with the messages after it.
    State getReadyState() const { return state_; }

    Delegate* getDelegate() const { return delegate_; }

    // Ends the shared client context (at the end of the process); sockets
    // still open are dropped.
    static void shutdownService();

    // Called on the main thread by the connection's events.
    void dispatchOpen();
    void dispatchMessage(const Data& data);
    void dispatchError(ErrorCode error);
    void dispatchClose();

private:
    void send(const unsigned char* bytes, unsigned int length, bool binary);

    Delegate* delegate_ = nullptr;
    State state_ = State::CONNECTING;
    std::shared_ptr<WebSocketLink> link_;
};

} // namespace network
} // namespace cocos2d
