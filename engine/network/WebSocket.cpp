#include "network/WebSocket.h"

#include "base/Log.h"
#include "network/NetworkUrl.h"
#include "network/UrlPercentEncoding.h"
#include "network/WebSocketService.h"

#include "Ipv4Resolver.h"

namespace cocos2d {
namespace network {

namespace {

// A host header names the port unless it is the scheme's default.
std::string hostHeaderOf(const NetworkUrl& url) {
    const bool defaultPort = url.port == (url.isSecure() ? 443 : 80);
    const std::string host = url.host.hostText();
    return defaultPort ? host : host + ":" + std::to_string(url.port);
}

// Whether the handshake's request line can carry the URL's target whole.
bool targetFits(const NetworkUrl& url) {
    const size_t length = url.requestTarget().size();
    const size_t limit = WebSocket::maxRequestTargetBytes;
    if (length <= limit) return true;
    log("WebSocket: a request target of %zu bytes is longer than the %zu an opening handshake carries", length, limit);
    return false;
}

} // namespace

WebSocket::WebSocket() = default;

// A socket deleted before its close event lets its connection close on its own.
WebSocket::~WebSocket() {
    if (!link_) return;
    link_->owner = nullptr;
    if (state_ != State::CLOSED) close();
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols) {
    delegate_ = &delegate;
    link_ = std::make_shared<WebSocketLink>();
    link_->owner = this;
    NetworkUrl parts;
    const bool usable =
        parts.parse(percentEncodeUrl(url)) && (parts.scheme == "ws" || parts.scheme == "wss") && targetFits(parts);
    if (!usable) {
        state_ = State::CLOSED;
        WebSocketService::instance().failUnstarted(link_);
        return false;
    }
    link_->address = platform::connectAddressFor(parts.host.connectText());
    link_->tlsHost = parts.host.name;
    link_->port = parts.port;
    link_->path = parts.requestTarget();
    link_->secure = parts.isSecure();
    link_->hostHeader = hostHeaderOf(parts);
    if (protocols) link_->protocols = *protocols;
    WebSocketService::instance().connect(link_);
    return true;
}

void WebSocket::send(const std::string& message) {
    send(reinterpret_cast<const unsigned char*>(message.data()), static_cast<unsigned int>(message.size()), false);
}

void WebSocket::send(const unsigned char* binaryMessage, unsigned int length) {
    send(binaryMessage, length, true);
}

// The service thread writes queued messages one after another until none
// is left, so only a message that finds the queue empty wakes it.
void WebSocket::send(const unsigned char* bytes, unsigned int length, bool binary) {
    if (!link_ || state_ != State::OPEN) return;
    WebSocketLink::Outgoing message(*link_, bytes, length, binary);
    bool wake = false;
    {
        std::lock_guard<std::mutex> guard(link_->lock);
        if (link_->closeRequested) return;
        wake = link_->outgoing.empty();
        link_->outgoing.push_back(std::move(message));
    }
    if (wake) WebSocketService::instance().wake(link_);
}

void WebSocket::close() {
    if (!link_ || state_ == State::CLOSED || state_ == State::CLOSING) return;
    state_ = State::CLOSING;
    {
        std::lock_guard<std::mutex> guard(link_->lock);
        link_->closeRequested = true;
    }
    WebSocketService::instance().wake(link_);
}

void WebSocket::shutdownService() { WebSocketService::shutdown(); }

void WebSocket::dispatchOpen() {
    if (state_ != State::CONNECTING) return;
    state_ = State::OPEN;
    if (delegate_) delegate_->onOpen(this);
}

// Once close() was called, what the server still sends is dropped.
void WebSocket::dispatchMessage(const Data& data) {
    if (state_ == State::OPEN && delegate_) delegate_->onMessage(this, data);
}

void WebSocket::dispatchError(ErrorCode error) {
    if (delegate_) delegate_->onError(this, error);
}

// The last event: the socket may be deleted inside the delegate's call.
void WebSocket::dispatchClose() {
    state_ = State::CLOSED;
    link_->owner = nullptr;
    if (delegate_) delegate_->onClose(this);
}

} // namespace network
} // namespace cocos2d
