#pragma once

#include "network/TlsClientChannel.h"
#include "network/WebSocket.h"
#include "network/WebSocketFrameReader.h"
#include "network/WebSocketHandshake.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct lws;

namespace cocos2d {
class Scheduler;
namespace network {

// What the main thread and the service thread share about one connection.
// The fields under `lock` are written by the main thread (the spare frames
// by either); the service thread alone touches the connection handle and
// what it receives.
struct WebSocketLink {
    // A message on its way out: room for what the transport takes, then
    // the whole frame, made on the main thread (in the link's spare memory
    // for a long message), so that the service thread only writes it.
    struct Outgoing {
        Outgoing() = default;
        Outgoing(WebSocketLink& link, const unsigned char* payload, size_t length, bool binary);

        std::vector<unsigned char> frame;
    };

    // Set by the main thread before the link is handed to the service: the
    // address (or name) to connect to, and the host the server's
    // certificate is to be for.
    std::string address;
    std::string tlsHost;
    int port = 0;
    std::string path;
    std::string hostHeader;
    std::vector<std::string> protocols;
    bool secure = false;

    std::atomic<WebSocket::State> state{WebSocket::State::CONNECTING};

    std::mutex lock;
    std::deque<Outgoing> outgoing;
    bool closeRequested = false;
    // The memory of long messages that went out, for the next ones (two
    // may be on their way while the next is sent): its pages are in place,
    // where fresh ones cost a fault each as a message is copied in (and
    // again as the socket reads them).
    std::vector<std::vector<unsigned char>> spareFrames;

    // Spare memory (empty, none when there is none), from either thread.
    std::vector<unsigned char> takeSpareFrame();
    void dropSpareFrames();
    // Keeps the memory of a frame that went out when it can serve a long
    // message and there is room; what is not kept stays with the caller, to
    // be freed outside the lock.
    void keepSpareFrame(std::vector<unsigned char>& memory);

    // Received messages handed to the main thread and not yet dispatched.
    std::atomic<size_t> pendingEvents{0};
    std::atomic<size_t> pendingBytes{0};

    // Service thread only.
    lws* wsi = nullptr;
    // wss://: the TLS connection the protocol's bytes pass through.
    std::unique_ptr<TlsClientChannel> tls;
    // The opening handshake while it lasts, then the reader of the frames.
    std::unique_ptr<WebSocketHandshake> handshake;
    bool requestSent = false;
    std::unique_ptr<WebSocketFrameReader> reader;
    // The answer to the server's latest ping, waiting to be written: a ping
    // that comes before it goes out replaces it, so a server that pings
    // without reading what the client writes makes it hold one answer.
    bool pongDue = false;
    std::vector<char> pongPayload;
    // What the socket has not taken yet, from `unsentFrom` on: it goes out
    // before anything else, and the connection reads on meanwhile.
    std::vector<unsigned char> unsent;
    size_t unsentFrom = 0;
    // The close code that fails the connection (a frame that breaks the
    // protocol, a message past the bound); 0 while all is well.
    int failCode = 0;
    // The server's close frame came; the code to answer it with.
    bool peerClosed = false;
    int closeAnswer = 0;
    // The script's close() has reached the service thread.
    bool clientClosing = false;
    // When the connection ends at the latest, once it is closing (close(),
    // a failure, the server's close frame) or its TLS side failed: a closing
    // handshake the server holds up ends there all the same.
    std::optional<std::chrono::steady_clock::time_point> endDeadline;
    // The client's close frame is on its way (or out): the connection only
    // waits for the server's answer.
    bool closeSent = false;
    // The end came from `endDeadline`: the closing handshake was cut short.
    bool cutShort = false;
    bool finished = false;
    std::atomic<bool> readingPaused{false};

    // Whether the connection, now gone, ended as a closing handshake ends:
    // nothing had failed, no bound cut the end short, and either the
    // server's close frame came (its own, or its answer to the client's) or
    // the script closed it, before it opened or once its close frame was
    // out behind every message (a server may hang up without answering).
    bool endedCleanly() const {
        const bool allOut = closeSent && unsentFrom >= unsent.size();
        return failCode == 0 && !cutShort && (peerClosed || (clientClosing && (!reader || allOut)));
    }

    // Main thread only: the socket, null once it is gone.
    WebSocket* owner = nullptr;
};

// The one client context and its service thread, which makes the context.
class WebSocketService {
public:
    static WebSocketService& instance();
    // The service, null when there is none (any more).
    static WebSocketService* running();
    static void shutdown();

    // Asks the service thread to connect, write what is queued, close, or
    // read again after a pause.
    void connect(const std::shared_ptr<WebSocketLink>& link);
    void wake(const std::shared_ptr<WebSocketLink>& link);

    // Hands an event of the link to the main thread.
    void post(const std::shared_ptr<WebSocketLink>& link, std::function<void(WebSocket&)> event);
    // Runs the function on the main thread.
    void handOver(std::function<void()> function);
    // A link that never reached the service (an unusable URL) fails at once.
    void failUnstarted(const std::shared_ptr<WebSocketLink>& link);

    int onEvent(lws* wsi, int reason, void* user, void* in, size_t length);

private:
    struct State;
    void serve();
    bool request(std::vector<std::shared_ptr<WebSocketLink>>& queue, const std::shared_ptr<WebSocketLink>& link);
    void serviceRequests();
    void startConnection(const std::shared_ptr<WebSocketLink>& link);
    void forget(const std::shared_ptr<WebSocketLink>& link);

    WebSocketService();
    ~WebSocketService();

    std::unique_ptr<State> state_;
};

} // namespace network
} // namespace cocos2d
