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

void NetConnection::openSocket() {
    // Every attempt starts from a closed record, with its close event.
    endSession();
    if (!socket_.open()) closeConnection();
}

bool NetConnection::startConnect(const std::string& host, int32_t port) {
    openSocket();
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
    return true;
}

void NetConnection::endSession() {
    if (state() == ConnectionState::Connected && socket_.isOpen()) {
        if (outputCut_) {
            socket_.abort();
        } else {
            keepClosing(std::move(socket_));
        }
    }
    closeConnection();
}

void NetConnection::closeConnection() {
    received_.clear();
    events_.pushEvent(slots_.close, okBytes, sizeof(okBytes));
    socket_.close();
    state_ = ConnectionState::Closed;
    outLength_ = 0;
    outputCut_ = false;
    keepAliveDue_ = false;
    sendWait_.reset();
}

void NetConnection::keepClosing(platform::TcpSocket socket) {
    if (closing_.size() >= maxClosingSockets) {
        closing_.front().abort();
        closing_.pop_front();
    }
    closing_.emplace_back(std::move(socket), commandWaitSeconds);
}

void NetConnection::checkClosingSockets(int32_t now) {
    for (ClosingSocket& closing : closing_) closing.check(now);
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [](const ClosingSocket& closing) { return !closing.isOpen(); }),
                   closing_.end());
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

// False when the bytes do not fit beside those waiting.
bool NetConnection::appendFrame(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0 || !socket_.isOpen()) return false;
    if (outLength_ + size > output_.size()) return false;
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
        if (count > 0) outputCut_ = outLength_ > 0;
        return true;
    }
    if (platform::TcpSocket::isTemporaryError(errno)) return true;
    closeConnection();
    return false;
}

uint64_t NetConnection::takenMark() const {
    const std::optional<size_t> unacknowledged = socket_.unacknowledgedBytes();
    return unacknowledged ? sentBytes_ - *unacknowledged : sentBytes_;
}

void NetConnection::pumpSend(const Clock& clock) {
    const int32_t now = clock();
    checkClosingSockets(now);
    std::unique_lock<std::mutex> lock(sendLock_);
    dropFramesThatCannotLeave(now);
    while (std::optional<NetCommand> command = takeDueCommand(now)) {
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
    sendWait_.reset();
    return command;
}

// The wait restarts whenever the server has taken bytes since it was last
// looked at.
bool NetConnection::waitedTooLong(int32_t now) { return sendWait_.stalled(takenMark(), now); }

void NetConnection::runCommand(const NetCommand& command) {
    switch (command.tag) {
    case NetCommand::Tag::Close:
        endSession();
        break;
    case NetCommand::Tag::Connect:
        startConnect(command.host, command.port);
        break;
    }
}

void NetConnection::checkKeepAlive(int32_t now) {
    // Runs under the send lock. The clock moves whenever the check fires,
    // whether or not a frame goes out, and nothing else moves it. A frame
    // that does not fit beside the bytes waiting waits for room as a
    // command waits for them.
    if (int64_t(lastKeepAliveTime_) + keepAliveIntervalSeconds < int64_t(now)) {
        lastKeepAliveTime_ = now;
        keepAliveDue_ = !keepAliveFrame_.empty() && state() == ConnectionState::Connected;
    }
    if (!keepAliveDue_) return;
    if (appendFrame(keepAliveFrame_.data(), keepAliveFrame_.size())) {
        keepAliveDue_ = false;
        sendWait_.reset();
    } else if (waitedTooLong(now)) {
        endSession();
    }
}

void NetConnection::addToPoll(platform::PollSet& set) {
    for (ClosingSocket& closing : closing_) closing.addToPoll(set);
    short events = 0;
    if (state() == ConnectionState::Connecting) {
        events = POLLOUT;
    } else if (state() == ConnectionState::Connected) {
        // While its events are held back the connection reads nothing, and
        // waits for nothing but room for its bytes: the core wakes the
        // thread when the scripts take events.
        if (outLength_ > 0) events |= POLLOUT;
        if (events_.receiveAllowance(slots_.data) > 0) events |= POLLIN;
    }
    polled_ = events != 0 && socket_.isOpen();
    if (polled_) pollIndex_ = set.add(socket_.descriptor(), events);
}

void NetConnection::onPoll(const platform::PollSet& set) {
    for (ClosingSocket& closing : closing_) closing.onPoll(set);
    if (!polled_) return;
    const short ready = set.ready(pollIndex_);
    if (ready & POLLNVAL) {
        closeConnection();
    } else if (state() == ConnectionState::Connecting) {
        if (ready != 0) completeConnect();
    } else {
        // A read reports errors and orderly closes of a connected socket itself.
        if (ready & (POLLIN | POLLHUP | POLLERR)) receive();
        if (outLength_ > 0 && (ready & (POLLOUT | POLLHUP | POLLERR))) flushOut();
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
    std::unique_lock<std::mutex> lock(sendLock_);
    if (std::holds_alternative<NetCommand>(item)) ++commandsQueued_;
    const bool wasEmpty = outgoing_.empty();
    outgoing_.push_back(std::move(item));
    lock.unlock();
    // Behind other items the new one waits for what they wait for.
    if (wasEmpty) events_.outgoingQueued();
}

bool NetConnection::setKeepAlive(const uint8_t* payload, size_t length) {
    if (length > NetPacket::maxPayloadBytes) return false;
    NetPacket packet = NetPacket::frame(payload, length);
    std::lock_guard<std::mutex> lock(sendLock_);
    if (keepAliveFrame_.empty()) keepAliveFrame_ = std::move(packet.bytes);
    return true;
}
