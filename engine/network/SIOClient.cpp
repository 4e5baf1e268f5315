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

void SIOClient::send(const std::string& message) {
    if (connection_ && connected_) connection_->sendPacket({SocketIOPacket::MESSAGE, "", endpoint_, message});
}

void SIOClient::emit(const std::string& eventName, const std::string& payload) {
    if (!connection_ || !connected_) return;
    connection_->sendPacket({SocketIOPacket::EVENT, "", endpoint_, SocketIOPacket::eventData(eventName, payload)});
}

void SIOClient::disconnect() {
    if (connection_) connection_->disconnectClient(this);
}

} // namespace network
} // namespace cocos2d
