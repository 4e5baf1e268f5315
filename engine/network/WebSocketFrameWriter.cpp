#include "network/WebSocketFrameWriter.h"

#include "base/SecureRandom.h"

namespace cocos2d {
namespace network {

WebSocketFrameWriter::MaskKey WebSocketFrameWriter::randomMask() {
    MaskKey mask{};
    fillSecureRandom(mask.data(), mask.size());
    return mask;
}

void WebSocketFrameWriter::append(std::vector<unsigned char>& out, WebSocketOpcode opcode, const unsigned char* payload,
                                  std::size_t length, const MaskKey& mask) {
    out.push_back(static_cast<unsigned char>(0x80 | static_cast<unsigned>(opcode)));
    if (length < 126) {
        out.push_back(static_cast<unsigned char>(0x80 | length));
    } else if (length <= 0xFFFF) {
        out.push_back(0x80 | 126);
        out.push_back(static_cast<unsigned char>(length >> 8));
        out.push_back(static_cast<unsigned char>(length));
    } else {
        out.push_back(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(std::uint64_t(length) >> shift));
    }
    out.insert(out.end(), mask.begin(), mask.end());
    const std::size_t start = out.size();
    out.resize(start + length);
    for (std::size_t i = 0; i < length; ++i) out[start + i] = payload[i] ^ mask[i % 4];
}

void WebSocketFrameWriter::appendClose(std::vector<unsigned char>& out, int code, const MaskKey& mask) {
    const unsigned char payload[] = {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    append(out, WebSocketOpcode::CLOSE, payload, code ? sizeof payload : 0, mask);
}

} // namespace network
} // namespace cocos2d
