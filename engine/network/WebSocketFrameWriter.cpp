#include "network/WebSocketFrameWriter.h"

#include "base/SecureRandom.h"

#include <cstring>

namespace cocos2d {
namespace network {

namespace {

constexpr std::size_t maskBytes = 4;

// The bytes after the first two that carry a length: none below 126, two
// up to 65,535, else eight.
std::size_t extendedLengthBytes(std::size_t length) { return length < 126 ? 0 : length <= 0xFFFF ? 2 : 8; }

// Writes the head into the bytes before a payload that lies there and masks
// the payload in place.
void completeInPlace(unsigned char* frame, WebSocketOpcode opcode, std::size_t length,
                     const WebSocketFrameWriter::MaskKey& mask) {
    const std::size_t lengthBytes = extendedLengthBytes(length);
    *frame++ = static_cast<unsigned char>(0x80 | static_cast<unsigned>(opcode));
    *frame++ = static_cast<unsigned char>(0x80 | (lengthBytes == 0 ? length : lengthBytes == 2 ? 126 : 127));
    for (std::size_t i = lengthBytes; i > 0; --i) *frame++ = static_cast<unsigned char>(std::uint64_t(length) >> (8 * (i - 1)));
    std::memcpy(frame, mask.data(), maskBytes);
    WebSocketFrameWriter::applyMask(frame + maskBytes, length, mask);
}

} // namespace

WebSocketFrameWriter::MaskKey WebSocketFrameWriter::randomMask() {
    MaskKey mask{};
    fillSecureRandom(mask.data(), mask.size());
    return mask;
}

std::size_t WebSocketFrameWriter::headLength(std::size_t payloadLength) {
    return 2 + extendedLengthBytes(payloadLength) + maskBytes;
}

void WebSocketFrameWriter::append(std::vector<unsigned char>& out, WebSocketOpcode opcode, const unsigned char* payload,
                                  std::size_t length, const MaskKey& mask) {
    const std::size_t start = out.size();
    out.resize(start + headLength(length));
    out.insert(out.end(), payload, payload + length);
    completeInPlace(out.data() + start, opcode, length, mask);
}

void WebSocketFrameWriter::appendClose(std::vector<unsigned char>& out, int code, const MaskKey& mask) {
    const unsigned char payload[] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    append(out, WebSocketOpcode::CLOSE, payload, code ? sizeof payload : 0, mask);
}

// Eight bytes at a time, with the key repeated into a word.
void WebSocketFrameWriter::applyMask(unsigned char* bytes, std::size_t length, const MaskKey& mask, std::size_t phase) {
    unsigned char repeated[8];
    for (std::size_t i = 0; i < sizeof repeated; ++i) repeated[i] = mask[(phase + i) % maskBytes];
    std::uint64_t word = 0;
    std::memcpy(&word, repeated, sizeof word);
    std::size_t at = 0;
    for (; at + sizeof word <= length; at += sizeof word) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, bytes + at, sizeof chunk);
        chunk ^= word;
        std::memcpy(bytes + at, &chunk, sizeof chunk);
    }
    for (; at < length; ++at) bytes[at] ^= repeated[at % sizeof repeated];
}

} // namespace network
} // namespace cocos2d
