#pragma once

#include "network/WebSocketOpcode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {
namespace network {

// Writes the frames a client sends: each a whole message or control frame
// (FIN set), its payload masked with the given key.
class WebSocketFrameWriter {
public:
    using MaskKey = std::array<std::uint8_t, 4>;

    // A key no one can foresee, for each frame.
    static MaskKey randomMask();

    // Appends the frame to `out` (which may hold room the transport wants first).
    static void append(std::vector<unsigned char>& out, WebSocketOpcode opcode, const unsigned char* payload,
                       std::size_t length, const MaskKey& mask);
    // A close frame with the code (none when 0) and no reason.
    static void appendClose(std::vector<unsigned char>& out, int code, const MaskKey& mask);
};

} // namespace network
} // namespace cocos2d
