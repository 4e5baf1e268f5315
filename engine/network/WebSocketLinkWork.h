#pragma once

#include "network/WebSocketFrameReader.h"
#include "network/WebSocketOpcode.h"
#include "network/WebSocketService.h"

#include <cstdint>
#include <memory>
#include <vector>

struct lws;

namespace cocos2d {
namespace network {

// Service-thread work on one connection, with the service's state at hand.
// libwebsockets carries the bytes of a raw connection; the TLS connection of
// wss://, the opening handshake and the frames are done here.
class WebSocketLinkWork : private WebSocketFrameReader::Listener {
public:
    WebSocketLinkWork(WebSocketService& service, lws* wsi, WebSocketLink& link, std::shared_ptr<WebSocketLink> shared)
        : service_(service), wsi_(wsi), link_(link), shared_(std::move(shared)) {}

    // Handles the raw connection's callbacks; the return is libwebsockets'.
    int onEvent(int reason, void* in, size_t length);
    // The connection is gone: the main thread hears "close", after "error"
    // when it failed.
    void finish(bool withError);
    // What the main thread asked for since the last wake.
    void attend();

private:
    // What the main thread queued: the next message, if any, and whether
    // close() was asked for.
    struct Queued {
        bool haveMessage = false;
        WebSocketLink::Outgoing message;
        bool closing = false;
    };

    int connected();
    int receive(const char* bytes, size_t length);
    int receivePlaintext(const char* bytes, size_t length);
    int tlsFailed();
    int write();
    // Ends the wait for the server's answer to the opening handshake, or
    // for a closing connection (or the alert of a failed TLS one) to finish.
    int timer();
    // The connection ends within that many seconds, or sooner when an end
    // is set already.
    void endWithin(int seconds);
    bool tlsBroken() const { return link_.tls && !link_.tls->failure().empty(); }

    MallocBuffer memoryFor(std::size_t bytes) override;
    void onMessage(MallocBuffer&& bytes, bool binary) override;
    void onPing(const std::vector<char>& payload) override;
    void onClose(int answer) override;

    int readAnswer(const char* bytes, size_t length);
    void established();
    int readFrames(const char* bytes, size_t length);
    // The next message when its frame takes at most that many bytes.
    Queued takeQueued(size_t maxFrameBytes);
    void deliverMessage(MallocBuffer&& message, bool binary);
    // Stops reading while too many received messages wait for the main thread.
    void pauseIfOverBounds();
    int writeRequest();
    int writeMessageOrClose();
    // The script's close() has come: the connection ends within the time
    // close() allows, whatever holds its close frame up.
    void beginClosing();
    int writeMessages(WebSocketLink::Outgoing& first);
    int writeFrame(WebSocketOpcode opcode, const unsigned char* payload, size_t length);
    int writeClose(int code);
    int endConnection();
    int writeOut(std::vector<unsigned char>& out);
    void makeRoomForRecords(size_t plaintextBytes, size_t frameBytes);
    int writeCiphertext();
    int writeWire(std::vector<unsigned char>& out);
    int sendUnsent();

    WebSocketService& service_;
    lws* wsi_;
    WebSocketLink& link_;
    std::shared_ptr<WebSocketLink> shared_;
};

} // namespace network
} // namespace cocos2d
