/*
 * Queues or forwards what a script sends to one endpoint. send() and emit() build packets for
 * post(), which hands them to the connection once connected_ is set and stores them in unsent_
 * before that. markConnected() sends that queue in order; disconnect() discards it and leaves the
 * rest to the connection.
 */
#include "network/SIOClient.h"

#include "network/SIOConnection.h"
#include "network/SocketIOPacket.h"

namespace cocos2d {
namespace network {

SIOClient::SIOClient(SIOConnection* connection, const std::string& endpoint, const std::string& query,
                     SocketIO::SIODelegate* delegate)
    : connection_(connection),
      endpoint_(endpoint),
      query_(query),
      connectDeadline_(std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(SocketIO::handshakeTimeoutSeconds()))),
      delegate_(delegate) {}

SIOClient::~SIOClient() = default;

void SIOClient::send(const std::string& message) { post({SocketIOPacket::MESSAGE, "", endpoint_, message}); }

void SIOClient::emit(const std::string& eventName, const std::string& payload) {
    // Repeats the test in post() so that no event data is built for a packet that would be
    // dropped.
    if (connection_ && !leaving_) post({SocketIOPacket::EVENT, "", endpoint_, SocketIOPacket::eventData(eventName, payload)});
}

void SIOClient::disconnect() {
    if (!connection_) return;
    // Set before the connection is told, so that post() refuses what close handlers try to send.
    // With the queue emptied too, nothing is reported as unsent.
    leaving_ = true;
    unsent_.clear();
    connection_->disconnectClient(this);
}

void SIOClient::markConnected() {
    connected_ = true;
    std::vector<SocketIOPacket> waiting;
    waiting.swap(unsent_);
    for (const SocketIOPacket& packet : waiting) connection_->sendPacket(packet);
}

std::size_t SIOClient::dropUnsent() {
    const std::size_t count = unsent_.size();
    std::vector<SocketIOPacket>().swap(unsent_);
    return count;
}

void SIOClient::post(SocketIOPacket packet) {
    if (!connection_ || leaving_) return;
    if (connected_) {
        connection_->sendPacket(packet);
    } else {
        unsent_.push_back(std::move(packet));
    }
}

} // namespace network
} // namespace cocos2d
