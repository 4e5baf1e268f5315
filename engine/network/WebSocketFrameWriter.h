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

    // The bytes of the head of a frame whose payload has that length: the
    // length in its shortest form and the key.
    static std::size_t headLength(std::size_t payloadLength);
    // Appends the frame to `out` (which may hold room the transport wants
    // first): the payload is copied once, then masked where it lies.
    static void append(std::vector<unsigned char>& out, WebSocketOpcode opcode, const unsigned char* payload,
                       std::size_t length, const MaskKey& mask);
    // A close frame with the code (none when 0) and no reason.
    static void appendClose(std::vector<unsigned char>& out, int code, const MaskKey& mask);

    // XORs the bytes with the key in place (masking or unmasking them); the
    // first byte takes the key's byte at `phase` (mod 4), as the bytes of a
    // payload that came in pieces do.
    static void applyMask(unsigned char* bytes, std::size_t length, const MaskKey& mask, std::size_t phase = 0);
};

} // namespace network
} // namespace cocos2d
