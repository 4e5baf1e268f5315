#include "NetConnection.h"

#include "Ipv4Resolver.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>

namespace {

// Open and close events carry these two bytes, without a terminating zero.
constexpr uint8_t okBytes[] = {'o', 'k'};

} // namespace

NetConnection::EventSlots NetConnection::slotsOf(ConnectionId id) {
    if (id == dispatchConnectionId) {
        return {CallbackSlot::OpenDispatch, CallbackSlot::DataDispatch, CallbackSlot::CloseDispatch};
    }
    return {CallbackSlot::OpenRoom, CallbackSlot::DataRoom, CallbackSlot::CloseRoom};
}

NetConnection::NetConnection(ConnectionId id, NetEventSink& events)
    : id_(id), slots_(slotsOf(id)), events_(events), receiveBuffer_(receiveChunkBytes) {}

std::string NetConnection::addressText() const {
    std::lock_guard<std::mutex> lock(sendLock_);
    return addressText_;
}

void NetConnection::setAddressText(const std::string& text) {
    std::lock_guard<std::mutex> lock(sendLock_);
    addressText_ = text;
}

void NetConnection::createSocket() {
    // Every attempt starts from a closed record, with its close event.
    closeConnection();
    if (!socket_.open()) closeConnection();
}

bool NetConnection::startConnect(const std::string& host, int32_t port) {
    createSocket();
    const std::optional<in_addr> address = platform::resolveIpv4Address(host);
    if (!address) {
        closeConnection();
        return false;
    }
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    target.sin_addr = *address;
    char text[INET_ADDRSTRLEN] = {};
    setAddressText(inet_ntop(AF_INET, &target.sin_addr, text, sizeof(text)) ? text : "");

    switch (socket_.connectTo(target)) {
    case platform::TcpSocket::ConnectStart::Failed:
        closeConnection();
        return false;
    case platform::TcpSocket::ConnectStart::InProgress:
        state_ = ConnectionState::Connecting;
        break;
    case platform::TcpSocket::ConnectStart::Connected:
        markOpen();
        break;
    }
    outLength_ = 0;
    return true;
}

void NetConnection::closeConnection() {
    received_.clear();
    events_.pushEvent(slots_.close, okBytes, sizeof(okBytes));
    socket_.close();
    state_ = ConnectionState::Closed;
    outLength_ = 0;
}

void NetConnection::markOpen() {
    state_ = ConnectionState::Connected;
    events_.pushEvent(slots_.open, okBytes, sizeof(okBytes));
}

void NetConnection::completeConnect() {
    // A refused or failed attempt also reports the socket ready; only the
    // socket's error tells the two apart.
    if (socket_.pendingError() != 0) {
        closeConnection();
    } else {
        markOpen();
    }
}

bool NetConnection::appendFrame(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0 || !socket_.isOpen()) return false;
    if (outLength_ + size > output_.size()) {
        flushOut();
        if (!socket_.isOpen()) return false;
        if (outLength_ + size > output_.size()) {
            closeConnection();
            return false;
        }
    }
    std::memcpy(output_.data() + outLength_, bytes, size);
    outLength_ += size;
    return true;
}

bool NetConnection::flushOut() {
    if (!socket_.isOpen()) return false;
    if (outLength_ == 0) return true;
    const ssize_t sent = socket_.sendSome(output_.data(), outLength_);
    if (sent >= 0) {
        const size_t count = static_cast<size_t>(sent);
        sentBytes_ += count;
        std::memmove(output_.data(), output_.data() + count, outLength_ - count);
        outLength_ -= count;
        return true;
    }
    if (platform::TcpSocket::isTemporaryError(errno)) return true;
    closeConnection();
    return false;
}

void NetConnection::pumpSend(const Clock& clock) {
    const int32_t now = clock();
    std::unique_lock<std::mutex> lock(sendLock_);
    dropFramesThatCannotLeave(now);
    if (std::optional<NetCommand> command = takeDueCommand(now)) {
        lock.unlock();
        runCommand(*command);
        lock.lock();
        dropFramesThatCannotLeave(now);
    }
    if (outgoing_.empty()) {
        checkKeepAlive(now);
        return;
    }
    if (!frontIsFrame() || outLength_ != 0) return;
    NetPacket packet = std::get<NetPacket>(std::move(outgoing_.front()));
    outgoing_.pop_front();
    lock.unlock();
    appendFrame(packet.bytes.data(), packet.bytes.size());
}

// Frames leave the queue unsent on a closed connection, and ahead of a
// command on a connection that is still connecting or whose server has
// taken nothing for too long.
void NetConnection::dropFramesThatCannotLeave(int32_t now) {
    const ConnectionState current = state();
    const bool commandCannotWait =
        commandsQueued_ > 0 && (waitedTooLong(now) || current == ConnectionState::Connecting);
    if (current == ConnectionState::Closed || commandCannotWait) {
        while (frontIsFrame()) outgoing_.pop_front();
    }
}

// The command at the front takes effect once the bytes of the frames before
// it have left an open connection, or at once on any other.
std::optional<NetCommand> NetConnection::takeDueCommand(int32_t now) {
    if (outgoing_.empty() || frontIsFrame()) return std::nullopt;
    const bool bytesWait = state() == ConnectionState::Connected && outLength_ > 0;
    if (bytesWait && !waitedTooLong(now)) return std::nullopt;
    NetCommand command = std::get<NetCommand>(std::move(outgoing_.front()));
    outgoing_.pop_front();
    --commandsQueued_;
    commandWaitStart_.reset();
    return command;
}

// The wait restarts whenever bytes have left since it was last looked at.
bool NetConnection::waitedTooLong(int32_t now) {
    if (!commandWaitStart_ || sentBytes_ != sentAtWaitStart_) {
        commandWaitStart_ = now;
        sentAtWaitStart_ = sentBytes_;
        return false;
    }
    return int64_t(now) - int64_t(*commandWaitStart_) > commandWaitSeconds;
}

void NetConnection::runCommand(const NetCommand& command) {
    switch (command.tag) {
    case NetCommand::Tag::Close:
        closeConnection();
        break;
    case NetCommand::Tag::Connect:
        startConnect(command.host, command.port);
        break;
    }
}

void NetConnection::checkKeepAlive(int32_t now) {
    // Runs under the send lock. The clock moves whenever the check fires,
    // whether or not a frame goes out, and nothing else moves it.
    if (int64_t(lastKeepAliveTime_) + keepAliveIntervalSeconds >= int64_t(now)) return;
    lastKeepAliveTime_ = now;
    if (!keepAliveFrame_.empty() && state() == ConnectionState::Connected) {
        appendFrame(keepAliveFrame_.data(), keepAliveFrame_.size());
    }
}

void NetConnection::poll(long microseconds) {
    if (state() == ConnectionState::Closed) return;
    if (!socket_.isOpen()) {
        state_ = ConnectionState::Closed;
        return;
    }
    if (state() == ConnectionState::Connected && outLength_ > 0) {
        // Bytes wait: read and send at once rather than ask poll first; both
        // calls return straight away when there is nothing to do.
        receive();
        flushOut();
        return;
    }
    const platform::TcpSocket::Readiness ready = socket_.poll(microseconds);
    if (ready.failed) {
        closeConnection();
    } else if (state() == ConnectionState::Connecting) {
        if (ready.readable || ready.writable) completeConnect();
    } else {
        if (ready.readable) receive();
        if (ready.writable && outLength_ > 0) flushOut();
    }
}

void NetConnection::receive() {
    // The room connection drains its socket; the dispatch connection reads
    // one chunk per report.
    while (receiveChunk() && id_ == roomConnectionId) {
    }
}

bool NetConnection::receiveChunk() {
    if (!socket_.isOpen()) return false;
    // While too many of its events wait, the connection reads nothing: the
    // bytes stay with the system, and TCP holds the server back.
    const size_t allowance = std::min(receiveBuffer_.size(), events_.receiveAllowance(slots_.data));
    if (allowance == 0) return false;
    const ssize_t count = socket_.receiveSome(receiveBuffer_.data(), allowance);
    if (count > 0) {
        const bool withinLimit =
            received_.append(receiveBuffer_.data(), static_cast<size_t>(count),
                             [this](const uint8_t* payload, uint32_t length) {
                                 events_.pushEvent(slots_.data, payload, length);
                             });
        if (!withinLimit) closeConnection();
        // A short read emptied the socket: asking again would only hear "not now".
        return withinLimit && static_cast<size_t>(count) == allowance;
    }
    if (count < 0 && platform::TcpSocket::isTemporaryError(errno)) return false;
    closeConnection(); // an orderly close by the server, or an error
    return false;
}

bool NetConnection::queueFrame(const uint8_t* payload, size_t length) {
    if (length > NetPacket::maxPayloadBytes) return false;
    queueOutgoing(NetPacket::frame(payload, length));
    return true;
}

void NetConnection::queueConnect(const std::string& host, int32_t port) {
    queueOutgoing(NetCommand{NetCommand::Tag::Connect, host, port});
}

void NetConnection::queueClose() { queueOutgoing(NetCommand{NetCommand::Tag::Close, {}, 0}); }

void NetConnection::queueOutgoing(Outgoing item) {
    std::lock_guard<std::mutex> lock(sendLock_);
    if (std::holds_alternative<NetCommand>(item)) ++commandsQueued_;
    outgoing_.push_back(std::move(item));
}

bool NetConnection::setKeepAlive(const uint8_t* payload, size_t length) {
    if (length > NetPacket::maxPayloadBytes) return false;
    NetPacket packet = NetPacket::frame(payload, length);
    std::lock_guard<std::mutex> lock(sendLock_);
    if (keepAliveFrame_.empty()) keepAliveFrame_ = std::move(packet.bytes);
    return true;
}
