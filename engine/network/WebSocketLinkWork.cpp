#include "network/WebSocketLinkWork.h"

#include "base/LargePages.h"
#include "base/Log.h"
#include "network/TlsClientChannel.h"
#include "network/WebSocketFrameWriter.h"
#include "network/WebSocketMessageMemory.h"

#include <algorithm>
#include <cerrno>
#include <libwebsockets.h>
#include <sys/socket.h>

namespace cocos2d {
namespace network {

namespace {

// The bytes of small messages gathered into one write.
constexpr size_t batchBytes = 64 * 1024;
// The plaintext encrypted at a time over wss://: the records of one piece
// go to the socket before the next is encrypted.
constexpr size_t tlsPieceBytes = 64 * 1024;
// Messages from this size on have their memory kept for later ones.
constexpr size_t longMessageBytes = WebSocketMessageMemory::minBytes;
constexpr size_t maxSpareFrames = 2;

// The memory of a long message's frame (of that many bytes with the room
// before it) holds it as it is or as the records TLS makes of it, behind a
// piece's records waiting to go out: a kept block serves either way.
size_t longFrameRoom(size_t frameBytes) {
    return TlsClientChannel::ciphertextBytesFor(frameBytes) + TlsClientChannel::ciphertextBytesFor(tlsPieceBytes);
}

// Room for that many bytes in the memory of a long message: fresh memory
// asks for large pages.
void reserveLong(std::vector<unsigned char>& memory, size_t bytes) {
    if (memory.capacity() >= bytes) return;
    memory.reserve(bytes);
    preferLargePages(memory.data(), memory.capacity());
}

// The largest block kept: the memory of the longest message a server may send.
const size_t maxSpareBytes =
    longFrameRoom(LWS_PRE + WebSocketFrameWriter::headLength(WebSocket::maxMessageBytes) + WebSocket::maxMessageBytes);

} // namespace

int WebSocketLinkWork::onEvent(int reason, void* in, size_t length) {
    switch (reason) {
    case LWS_CALLBACK_RAW_CONNECTED:
        return connected();
    case LWS_CALLBACK_RAW_RX:
        return receive(static_cast<const char*>(in), length);
    // What the socket did not take goes out before anything new.
    case LWS_CALLBACK_RAW_WRITEABLE:
        return link_.unsentFrom < link_.unsent.size() ? sendUnsent() : write();
    case LWS_CALLBACK_TIMER:
        return timer();
    default:
        return 0;
    }
}

// The server has the connection: the upgrade request goes out (over wss://
// after the TLS handshake), and the server has a while to answer it.
int WebSocketLinkWork::connected() {
    link_.handshake = std::make_unique<WebSocketHandshake>(link_.path, link_.hostHeader, link_.protocols,
                                                           WebSocketHandshake::randomKey());
    if (link_.secure) {
        link_.tls = std::make_unique<TlsClientChannel>(link_.tlsHost);
        if (!link_.tls->failure().empty()) return tlsFailed();
    }
    lws_set_timer_usecs(wsi_, lws_usec_t(WebSocket::openTimeoutSeconds) * LWS_USEC_PER_SEC);
    lws_callback_on_writable(wsi_);
    return 0;
}

// Bytes from the wire: over wss:// the TLS connection takes them, and
// passes on the plaintext they carry; what a record that fails brought
// before it is read first. After a failure what comes is dropped.
int WebSocketLinkWork::receive(const char* bytes, size_t length) {
    if (!link_.tls) return receivePlaintext(bytes, length);
    if (tlsBroken()) return 0;
    const bool wasEstablished = link_.tls->established();
    std::vector<char> plaintext;
    const bool alive = link_.tls->receive(bytes, length, plaintext);
    const int result = plaintext.empty() ? 0 : receivePlaintext(plaintext.data(), plaintext.size());
    if (!alive) return result < 0 ? result : tlsFailed();
    if (link_.tls->hasCiphertext() || link_.tls->established() != wasEstablished) lws_callback_on_writable(wsi_);
    return link_.tls->closedByPeer() ? -1 : result;
}

int WebSocketLinkWork::receivePlaintext(const char* bytes, size_t length) {
    if (link_.handshake) return readAnswer(bytes, length);
    return readFrames(bytes, length);
}

// The alert that tells the server why goes out before the connection ends
// (write() ends it once the alert is out, the timer a second later).
int WebSocketLinkWork::tlsFailed() {
    log("WebSocket: the TLS connection to %s failed: %s", link_.tlsHost.c_str(), link_.tls->failure().c_str());
    if (!link_.tls->hasCiphertext()) return -1;
    endWithin(WebSocket::failureCloseTimeoutSeconds);
    lws_callback_on_writable(wsi_);
    return 0;
}

// Writes one thing per call, the most urgent first: what the TLS connection
// has to say (its handshake, or the alert of its failure), nothing while it
// holds what was sent for a new handshake, the upgrade request,
// the close of a failed connection, answers to pings, the answer to the
// server's close, then queued messages (small ones that wait go together);
// after the last, the close frame when one was asked for.
int WebSocketLinkWork::write() {
    if (tlsBroken()) return link_.tls->hasCiphertext() ? writeCiphertext() : -1;
    if (link_.tls && link_.tls->hasCiphertext()) return writeCiphertext();
    if (link_.tls && (!link_.tls->established() || link_.tls->sendWaiting())) return 0;
    if (link_.handshake) return link_.requestSent ? 0 : writeRequest();
    // Both close frames have passed (and the socket has taken them).
    if (link_.closeSent) return link_.peerClosed ? endConnection() : 0;
    if (link_.failCode) return writeClose(link_.failCode);
    if (link_.pongDue) {
        link_.pongDue = false;
        return writeFrame(WebSocketOpcode::PONG, reinterpret_cast<const unsigned char*>(link_.pongPayload.data()),
                          link_.pongPayload.size());
    }
    if (link_.peerClosed) return writeClose(link_.closeAnswer);
    return writeMessageOrClose();
}

// A connection its bound ends never finished its closing handshake: what
// was still to go out (messages, the close frame) or to come (the server's
// answer) is lost, and the socket hears "error" before "close".
int WebSocketLinkWork::timer() {
    if (link_.endDeadline) link_.cutShort = true;
    return link_.handshake || link_.endDeadline ? -1 : 0;
}

MallocBuffer WebSocketLinkWork::memoryFor(std::size_t bytes) { return WebSocketMessageMemory::take(bytes); }

void WebSocketLinkWork::onMessage(MallocBuffer&& bytes, bool binary) {
    if (!link_.closeSent) deliverMessage(std::move(bytes), binary);
}

void WebSocketLinkWork::onPing(const std::vector<char>& payload) {
    if (link_.closeSent) return;
    link_.pongPayload = payload;
    link_.pongDue = true;
    lws_callback_on_writable(wsi_);
}

// The answer goes out after what the socket has not taken yet, if the
// server lets it within the time.
void WebSocketLinkWork::onClose(int answer) {
    link_.peerClosed = true;
    link_.closeAnswer = answer;
    link_.state = WebSocket::State::CLOSING;
    endWithin(WebSocket::failureCloseTimeoutSeconds);
    lws_callback_on_writable(wsi_);
}

int WebSocketLinkWork::readAnswer(const char* bytes, size_t length) {
    switch (link_.handshake->receive(bytes, length)) {
    case WebSocketHandshake::Progress::INCOMPLETE:
        return 0;
    case WebSocketHandshake::Progress::REFUSED:
        log("WebSocket: the opening handshake failed on %s", link_.handshake->refusal().c_str());
        return -1;
    case WebSocketHandshake::Progress::ACCEPTED:
        break;
    }
    const std::string rest = link_.handshake->takeRest();
    link_.handshake.reset();
    established();
    return readFrames(rest.data(), rest.size());
}

void WebSocketLinkWork::established() {
    link_.state = WebSocket::State::OPEN;
    link_.reader = std::make_unique<WebSocketFrameReader>(WebSocket::maxMessageBytes);
    service_.post(shared_, [](WebSocket& ws) { ws.dispatchOpen(); });
    lws_set_timer_usecs(wsi_, LWS_SET_TIMER_USEC_CANCEL);
    lws_callback_on_writable(wsi_);
}

// After a failure, or once the server's close frame came, what arrives is
// dropped. The server's answer to the client's close ends the connection,
// from the write callback.
int WebSocketLinkWork::readFrames(const char* bytes, size_t length) {
    if (link_.failCode || link_.reader->ended()) return 0;
    const int failure = link_.reader->read(bytes, length, *this);
    if (failure) {
        link_.failCode = failure;
        endWithin(WebSocket::failureCloseTimeoutSeconds);
        lws_callback_on_writable(wsi_);
        return 0;
    }
    if (link_.peerClosed && link_.closeSent) {
        lws_callback_on_writable(wsi_);
        return 0;
    }
    pauseIfOverBounds();
    return 0;
}

int WebSocketLinkWork::writeRequest() {
    const std::string request = link_.handshake->request();
    link_.requestSent = true;
    std::vector<unsigned char> out(LWS_PRE);
    out.insert(out.end(), request.begin(), request.end());
    return writeOut(out);
}

int WebSocketLinkWork::writeMessageOrClose() {
    Queued queued = takeQueued(SIZE_MAX);
    if (queued.haveMessage) return writeMessages(queued.message);
    if (!queued.closing) return 0;
    beginClosing();
    return writeClose(1000);
}

void WebSocketLinkWork::beginClosing() {
    link_.clientClosing = true;
    endWithin(WebSocket::closeTimeoutSeconds);
}

// Small messages that wait go out behind the first in the same write, so
// that a burst of them costs the socket few calls.
int WebSocketLinkWork::writeMessages(WebSocketLink::Outgoing& first) {
    std::vector<unsigned char>& out = first.frame;
    while (out.size() < batchBytes) {
        Queued next = takeQueued(batchBytes - out.size());
        if (!next.haveMessage) break;
        out.insert(out.end(), next.message.frame.begin() + LWS_PRE, next.message.frame.end());
    }
    const int result = writeOut(out);
    // Unless the socket's backlog took it over, the frame is out (over
    // wss://, encrypted) by now.
    link_.keepSpareFrame(out);
    return result;
}

int WebSocketLinkWork::writeFrame(WebSocketOpcode opcode, const unsigned char* payload, size_t length) {
    std::vector<unsigned char> out(LWS_PRE);
    WebSocketFrameWriter::append(out, opcode, payload, length, WebSocketFrameWriter::randomMask());
    return writeOut(out);
}

// Sends the close frame and reads on, dropping what comes, until the
// server's close frame or the timer ends the connection: a server in the
// middle of sending learns the code instead of finding the connection reset.
int WebSocketLinkWork::writeClose(int code) {
    link_.state = WebSocket::State::CLOSING;
    link_.closeSent = true;
    std::vector<unsigned char> out(LWS_PRE);
    WebSocketFrameWriter::appendClose(out, code, WebSocketFrameWriter::randomMask());
    return writeOut(out);
}

// One timer serves every wait for the end: it only ever moves closer, so
// that neither a later close() nor the close frame going out late (behind
// a long message the server does not read, or a new TLS handshake it never
// finishes) puts the end off. RFC 6455 lets the client drop the connection
// when the closing handshake cannot finish.
void WebSocketLinkWork::endWithin(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    if (link_.endDeadline && *link_.endDeadline <= deadline) return;
    link_.endDeadline = deadline;
    lws_set_timer_usecs(wsi_, lws_usec_t(seconds) * LWS_USEC_PER_SEC);
}

// Both close frames have passed: a TLS connection sends its close_notify,
// and the next call ends the connection.
int WebSocketLinkWork::endConnection() {
    if (!link_.tls || link_.tls->closing()) return -1;
    link_.tls->close();
    return writeCiphertext();
}

// Protocol bytes (after LWS_PRE): over wss:// the TLS connection encrypts
// them a piece at a time, so that the server starts on a long message while
// the rest of it is encrypted.
int WebSocketLinkWork::writeOut(std::vector<unsigned char>& out) {
    if (!link_.tls) return writeWire(out);
    size_t at = LWS_PRE;
    do {
        const size_t piece = std::min(tlsPieceBytes, out.size() - at);
        makeRoomForRecords(out.size() - at, out.size());
        if (!link_.tls->send(out.data() + at, piece)) return tlsFailed();
        at += piece;
        if (writeCiphertext() < 0) return -1;
    } while (at < out.size());
    return 0;
}

// Behind what the socket has not taken, the records of the rest of a
// message get their room at once, in memory kept from an earlier message
// where there is: a long message's backlog grows neither piece by piece nor
// into fresh pages. (With nothing waiting, the records go out from the TLS
// connection's own buffer.)
void WebSocketLinkWork::makeRoomForRecords(size_t plaintextBytes, size_t frameBytes) {
    std::vector<unsigned char>& unsent = link_.unsent;
    const size_t records = TlsClientChannel::ciphertextBytesFor(plaintextBytes);
    if (link_.unsentFrom >= unsent.size() || unsent.size() + records <= unsent.capacity()) return;
    const size_t needed = unsent.size() - link_.unsentFrom + records;
    std::vector<unsigned char> room;
    if (needed >= longMessageBytes) {
        room = link_.takeSpareFrame();
        reserveLong(room, std::max(needed, longFrameRoom(frameBytes)));
    }
    room.reserve(needed);
    room.insert(room.end(), unsent.begin() + link_.unsentFrom, unsent.end());
    unsent.swap(room);
    link_.unsentFrom = 0;
    link_.keepSpareFrame(room);
}

// The records go straight behind what the socket has not taken yet.
int WebSocketLinkWork::writeCiphertext() {
    if (link_.unsentFrom >= link_.unsent.size()) {
        link_.unsent.clear();
        link_.unsentFrom = 0;
    }
    link_.tls->takeCiphertext(link_.unsent);
    return sendUnsent();
}

// The socket takes what it can at once; the rest waits for the next write
// callback. libwebsockets would hold the rest itself, but it reads nothing
// while it holds bytes to write, and a server that answers while a long
// message goes out would then wait on the client as the client waits on it.
int WebSocketLinkWork::writeWire(std::vector<unsigned char>& out) {
    if (link_.unsentFrom < link_.unsent.size()) {
        link_.unsent.insert(link_.unsent.end(), out.begin() + LWS_PRE, out.end());
    } else {
        link_.unsent.swap(out);
        link_.unsentFrom = LWS_PRE;
    }
    return sendUnsent();
}

// Every write asks for the next.
int WebSocketLinkWork::sendUnsent() {
    std::vector<unsigned char>& bytes = link_.unsent;
    const int socket = lws_get_socket_fd(wsi_);
    while (link_.unsentFrom < bytes.size()) {
        const ssize_t sent = ::send(socket, bytes.data() + link_.unsentFrom, bytes.size() - link_.unsentFrom,
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (sent < 0) return -1;
        link_.unsentFrom += size_t(sent);
    }
    if (link_.unsentFrom >= bytes.size()) {
        link_.keepSpareFrame(bytes);
        std::vector<unsigned char>().swap(bytes);
        link_.unsentFrom = 0;
    }
    lws_callback_on_writable(wsi_);
    return 0;
}

// A long message goes into memory a long one before it left; a short one
// lets that memory go.
WebSocketLink::Outgoing::Outgoing(WebSocketLink& link, const unsigned char* payload, size_t length, bool binary) {
    const size_t frameBytes = LWS_PRE + WebSocketFrameWriter::headLength(length) + length;
    if (length < longMessageBytes) {
        link.dropSpareFrames();
        frame.reserve(frameBytes);
    } else {
        frame = link.takeSpareFrame();
        reserveLong(frame, longFrameRoom(frameBytes));
    }
    frame.resize(LWS_PRE);
    WebSocketFrameWriter::append(frame, binary ? WebSocketOpcode::BINARY : WebSocketOpcode::TEXT, payload, length,
                                 WebSocketFrameWriter::randomMask());
}

std::vector<unsigned char> WebSocketLink::takeSpareFrame() {
    std::vector<unsigned char> spare;
    std::lock_guard<std::mutex> guard(lock);
    if (!spareFrames.empty()) {
        spare.swap(spareFrames.back());
        spareFrames.pop_back();
    }
    return spare;
}

void WebSocketLink::dropSpareFrames() {
    std::vector<std::vector<unsigned char>> spares;
    std::lock_guard<std::mutex> guard(lock);
    spares.swap(spareFrames);
}

void WebSocketLink::keepSpareFrame(std::vector<unsigned char>& memory) {
    if (memory.capacity() < longMessageBytes || memory.capacity() > maxSpareBytes) return;
    memory.clear();
    std::lock_guard<std::mutex> guard(lock);
    if (spareFrames.size() < maxSpareFrames) spareFrames.push_back(std::move(memory));
}

void WebSocketLinkWork::finish(bool withError) {
    if (link_.finished) return;
    link_.finished = true;
    link_.wsi = nullptr;
    link_.state = WebSocket::State::CLOSED;
    if (withError) {
        service_.post(shared_, [](WebSocket& ws) { ws.dispatchError(WebSocket::ErrorCode::CONNECTION_FAILURE); });
    }
    service_.post(shared_, [](WebSocket& ws) { ws.dispatchClose(); });
}

void WebSocketLinkWork::attend() {
    if (!wsi_ || link_.finished) return;
    bool closing = false;
    {
        std::lock_guard<std::mutex> guard(link_.lock);
        closing = link_.closeRequested;
    }
    if (link_.state == WebSocket::State::CONNECTING) {
        if (closing) {
            link_.clientClosing = true;
            lws_set_timeout(wsi_, PENDING_TIMEOUT_AWAITING_SERVER_RESPONSE, LWS_TO_KILL_ASYNC);
        }
        return;
    }
    if (closing) beginClosing();
    if (link_.readingPaused && link_.pendingEvents < WebSocket::maxPendingEvents / 2 &&
        link_.pendingBytes < WebSocket::maxPendingBytes / 2) {
        link_.readingPaused = false;
        lws_rx_flow_control(wsi_, 1);
    }
    lws_callback_on_writable(wsi_);
}

WebSocketLinkWork::Queued WebSocketLinkWork::takeQueued(size_t maxFrameBytes) {
    Queued queued;
    std::lock_guard<std::mutex> guard(link_.lock);
    if (!link_.outgoing.empty() && link_.outgoing.front().frame.size() - LWS_PRE <= maxFrameBytes) {
        queued.message = std::move(link_.outgoing.front());
        link_.outgoing.pop_front();
        queued.haveMessage = true;
    }
    queued.closing = link_.closeRequested;
    return queued;
}

void WebSocketLinkWork::deliverMessage(MallocBuffer&& message, bool binary) {
    auto bytes = std::make_shared<MallocBuffer>(std::move(message));
    link_.pendingEvents += 1;
    link_.pendingBytes += bytes->size();
    // Counted down on the main thread whether or not the socket still
    // listens; memory the delegate did not take serves a later message.
    service_.handOver([link = shared_, bytes, binary] {
        link->pendingEvents -= 1;
        link->pendingBytes -= bytes->size();
        WebSocketService* service = WebSocketService::running();
        if (link->readingPaused && link->pendingEvents == 0 && service) service->wake(link);
        if (link->owner) {
            WebSocket::Data data;
            data.bytes = bytes->data();
            data.len = bytes->size();
            data.isBinary = binary;
            data.storage = bytes.get();
            link->owner->dispatchMessage(data);
        }
        WebSocketMessageMemory::giveBack(*bytes);
    });
}

void WebSocketLinkWork::pauseIfOverBounds() {
    if (link_.pendingEvents < WebSocket::maxPendingEvents && link_.pendingBytes < WebSocket::maxPendingBytes) return;
    link_.readingPaused = true;
    lws_rx_flow_control(wsi_, 0);
}

} // namespace network
} // namespace cocos2d
