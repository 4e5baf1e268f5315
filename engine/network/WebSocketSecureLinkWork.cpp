#include "network/WebSocketSecureLinkWork.h"

#include <libwebsockets.h>

namespace cocos2d {
namespace network {

namespace {

// How often an open connection looks at the frame it is reading.
constexpr lws_usec_t sizeCheckMicroseconds = 100000;

} // namespace

int WebSocketSecureLinkWork::onEvent(int reason, void* in, size_t length) {
    switch (reason) {
    case LWS_CALLBACK_CLIENT_ESTABLISHED:
        established();
        return 0;
    case LWS_CALLBACK_CLIENT_RECEIVE:
        return receive(static_cast<const char*>(in), length);
    case LWS_CALLBACK_CLIENT_WRITEABLE:
        return write();
    case LWS_CALLBACK_TIMER:
        return timer();
    case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE:
        return closedByPeer(length);
    default:
        return 0;
    }
}

void WebSocketSecureLinkWork::established() {
    link_.state = WebSocket::State::OPEN;
    service_.post(shared_, [](WebSocket& ws) { ws.dispatchOpen(); });
    lws_callback_on_writable(wsi_);
    lws_set_timer_usecs(wsi_, sizeCheckMicroseconds);
}

// A message whose size (so far, with what its frame still announces) passes
// the bound fails the connection.
int WebSocketSecureLinkWork::receive(const char* bytes, size_t length) {
    if (link_.failCode) return 0;
    if (oversized(length)) {
        fail(LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
        return 0;
    }
    link_.incoming.insert(link_.incoming.end(), bytes, bytes + length);
    if (!lws_is_final_fragment(wsi_) || lws_remaining_packet_payload(wsi_) != 0) return 0;
    std::vector<char> message;
    message.swap(link_.incoming);
    deliverMessage(std::move(message), lws_frame_is_binary(wsi_) != 0);
    pauseIfOverBounds();
    return 0;
}

// Writes one queued message per call; after the last, the close frame when
// one was asked for. A failed connection sends its close at once.
int WebSocketSecureLinkWork::write() {
    if (link_.closeSent) return 0;
    if (link_.failCode) return closeWith(link_.failCode, WebSocket::failureCloseTimeoutSeconds);
    Queued queued = takeQueued();
    if (queued.haveMessage) {
        const std::vector<unsigned char>& bytes = queued.message.bytes;
        std::vector<unsigned char> frame(LWS_PRE + bytes.size());
        std::copy(bytes.begin(), bytes.end(), frame.begin() + LWS_PRE);
        const int written = lws_write(wsi_, frame.data() + LWS_PRE, bytes.size(),
                                      queued.message.binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT);
        if (written < 0) return -1;
        if (queued.more || queued.closing) lws_callback_on_writable(wsi_);
        return 0;
    }
    if (!queued.closing) return 0;
    link_.clientClosing = true;
    return closeWith(LWS_CLOSE_STATUS_NORMAL, WebSocket::closeTimeoutSeconds);
}

// Once the client's close frame is out, the timer ends the wait for the
// server's answer. Before, it looks at the frame being read: libwebsockets
// hands a frame's bytes over only once it has a buffer's worth, so a frame
// whose head announces more than the bound is caught here, between its head
// and its bytes.
int WebSocketSecureLinkWork::timer() {
    if (link_.closeSent) return -1;
    if (link_.failCode) return 0;
    if (oversized(0)) {
        fail(LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE);
        return 0;
    }
    lws_set_timer_usecs(wsi_, sizeCheckMicroseconds);
    return 0;
}

// A close frame of one byte breaks the protocol: the answer is 1002, not its
// echo. (libwebsockets itself answers a code that may not be sent with 1002.)
int WebSocketSecureLinkWork::closedByPeer(size_t length) {
    link_.peerClosed = true;
    link_.state = WebSocket::State::CLOSING;
    if (length != 1) return 0;
    link_.failCode = LWS_CLOSE_STATUS_PROTOCOL_ERR;
    return closeWith(LWS_CLOSE_STATUS_PROTOCOL_ERR, WebSocket::failureCloseTimeoutSeconds);
}

// What is left of the message and everything after it is dropped, and the
// connection closes from the write callback: libwebsockets goes on parsing
// its buffer after a receive callback, so it must not free the connection
// from there.
void WebSocketSecureLinkWork::fail(int code) {
    link_.failCode = code;
    std::vector<char>().swap(link_.incoming);
    lws_callback_on_writable(wsi_);
}

// The message so far, the bytes at hand and what the frame still announces.
bool WebSocketSecureLinkWork::oversized(size_t length) const {
    return link_.incoming.size() + length + lws_remaining_packet_payload(wsi_) > WebSocket::maxMessageBytes;
}

// Has libwebsockets send the close frame (once the callback returns -1) and
// read on, dropping what comes, until the server's close frame or the timer
// ends the connection.
int WebSocketSecureLinkWork::closeWith(int status, int waitSeconds) {
    link_.state = WebSocket::State::CLOSING;
    link_.closeSent = true;
    lws_close_reason(wsi_, static_cast<lws_close_status>(status), nullptr, 0);
    lws_set_timer_usecs(wsi_, lws_usec_t(waitSeconds) * LWS_USEC_PER_SEC);
    return -1;
}

} // namespace network
} // namespace cocos2d
