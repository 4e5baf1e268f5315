/*
 * Cuts a stream of bytes into WebSocket frames and joins their payloads into messages for the
 * listener. Progress is kept in members, so input may break off at any byte and the next read()
 * goes on from there. Each frame passes through takeHead, beginFrame, takePayload and endFrame in
 * that order. Control payloads gather apart from the message, so a ping between two fragments
 * leaves it untouched. The steps return 0 or the close code of a failure, which read() passes on.
 */
#include "network/WebSocketFrameReader.h"

#include <algorithm>

namespace cocos2d {
namespace network {

namespace {

constexpr int protocolError = 1002;
constexpr int invalidData = 1007;
constexpr int messageTooBig = 1009;
constexpr std::size_t maxControlPayload = 125;

bool knownOpcode(std::uint8_t opcode) {
    switch (static_cast<WebSocketOpcode>(opcode)) {
    case WebSocketOpcode::CONTINUATION:
    case WebSocketOpcode::TEXT:
    case WebSocketOpcode::BINARY:
    case WebSocketOpcode::CLOSE:
    case WebSocketOpcode::PING:
    case WebSocketOpcode::PONG:
        return true;
    }
    return false;
}

// The codes a close frame may carry: the defined ones a peer may send and
// those for registered and private use.
bool sendableCloseCode(int code) {
    // 1004 to 1006 and 1015 fall between the ranges and are refused.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

} // namespace

int WebSocketFrameReader::read(const char* data, std::size_t length, Listener& listener) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    std::size_t at = 0;
    while (!ended()) {
        if (!inPayload_) {
            // Input is required only for a head: a frame without payload, such as a ping of two
            // bytes, must still reach endFrame when its head ends the input.
            if (at == length) break;
            at += takeHead(bytes + at, length - at);
            if (failure_ || headSize_ < headLength()) continue;
            failure_ = beginFrame(listener);
            if (failure_) break;
        }
        // The minimum is taken in 64 bits, as the payload left may not fit size_t; the result
        // does.
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(payloadLeft_, length - at));
        failure_ = takePayload(bytes + at, take);
        at += take;
        payloadLeft_ -= take;
        if (failure_) break;
        // Part of the payload is still to come: every byte at hand is taken.
        if (payloadLeft_ != 0) break;
        failure_ = endFrame(listener);
    }
    return failure_;
}

// The two first bytes, then the extended length; checks what it can as
// soon as the bytes that tell it are in.
std::size_t WebSocketFrameReader::takeHead(const std::uint8_t* bytes, std::size_t length) {
    std::size_t taken = 0;
    // headLength() is asked again for each byte, since the second one can raise it from 2 to 4 or
    // 10.
    while (taken < length && headSize_ < headLength() && !failure_) {
        head_[headSize_++] = bytes[taken++];
        if (headSize_ == 2) failure_ = checkFirstBytes();
    }
    return taken;
}

std::size_t WebSocketFrameReader::headLength() const {
    if (headSize_ < 2) return 2;
    const std::uint8_t shortLength = head_[1] & 0x7F;
    return shortLength == 126 ? 4 : shortLength == 127 ? 10 : 2;
}

int WebSocketFrameReader::checkFirstBytes() const {
    const std::uint8_t opcode = head_[0] & 0x0F;
    // No reserved bit may be set, and a masked frame is refused.
    if ((head_[0] & 0x70) != 0 || !knownOpcode(opcode) || (head_[1] & 0x80) != 0) return protocolError;
    if (isControl()) return isFinal() && (head_[1] & 0x7F) <= maxControlPayload ? 0 : protocolError;
    const bool continuation = static_cast<WebSocketOpcode>(opcode) == WebSocketOpcode::CONTINUATION;
    // One comparison refuses both a continuation without a message and a new message inside an
    // unfinished one.
    return continuation == messageUnderWay_ ? 0 : protocolError;
}

// With the whole head read: the payload length, and whether the message
// can take it.
int WebSocketFrameReader::beginFrame(Listener& listener) {
    std::uint64_t length = head_[1] & 0x7F;
    if (headSize_ > 2) {
        length = 0;
        // The highest byte comes first: 0x01 0x00 is 256.
        for (std::size_t i = 2; i < headSize_; ++i) length = (length << 8) | head_[i];
    }
    if (length >> 63) return protocolError;
    if (!isControl()) {
        // Checked before any memory is asked for. With a bound of 100 and 60 bytes held, a
        // fragment of 41 is refused.
        if (length > maxMessageBytes_ - message_.size()) return messageTooBig;
        if (!messageUnderWay_) message_ = listener.memoryFor(length);
        message_.reserve(message_.size() + length);
        if (!messageUnderWay_) {
            messageUnderWay_ = true;
            // Kept for the whole message, as a continuation's opcode does not tell the type.
            messageBinary_ = static_cast<WebSocketOpcode>(head_[0] & 0x0F) == WebSocketOpcode::BINARY;
            text_.reset();
        }
    }
    control_.clear();
    payloadLeft_ = length;
    inPayload_ = true;
    return 0;
}

int WebSocketFrameReader::takePayload(const std::uint8_t* bytes, std::size_t length) {
    if (isControl()) {
        control_.insert(control_.end(), bytes, bytes + length);
        return 0;
    }
    message_.append(bytes, length);
    if (messageBinary_) return 0;
    return text_.feed(bytes, length) ? 0 : invalidData;
}

int WebSocketFrameReader::endFrame(Listener& listener) {
    inPayload_ = false;
    // Only the count is reset: endControlFrame still reads the opcode from head_.
    headSize_ = 0;
    if (isControl()) return endControlFrame(listener);
    if (!isFinal()) return 0;
    // A character may be split between fragments, but not cut off by the message's end.
    if (!messageBinary_ && !text_.atCharacterEnd()) return invalidData;
    messageUnderWay_ = false;
    listener.onMessage(std::move(message_), messageBinary_);
    // The size must be 0 again, as beginFrame subtracts it for the next message.
    message_.clear();
    return 0;
}

int WebSocketFrameReader::endControlFrame(Listener& listener) {
    switch (static_cast<WebSocketOpcode>(head_[0] & 0x0F)) {
    case WebSocketOpcode::PING:
        listener.onPing(control_);
        return 0;
    case WebSocketOpcode::CLOSE:
        return endCloseFrame(listener);
    default:
        return 0;
    }
}

int WebSocketFrameReader::endCloseFrame(Listener& listener) {
    if (control_.size() == 1) return protocolError;
    // Stays 0 for a close frame without a code.
    int answer = 0;
    if (control_.size() >= 2) {
        Utf8Validator reason;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(control_.data());
        if (!reason.feed(bytes + 2, control_.size() - 2) || !reason.atCharacterEnd()) return invalidData;
        // 0x03 0xE8 is 3 * 256 + 232 = 1000.
        answer = (bytes[0] << 8) | bytes[1];
        if (!sendableCloseCode(answer)) return protocolError;
    }
    closed_ = true;
    listener.onClose(answer);
    return 0;
}

} // namespace network
} // namespace cocos2d
