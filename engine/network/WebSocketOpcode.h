#pragma once

#include <cstdint>

namespace cocos2d {
namespace network {

// The frame kinds of the WebSocket protocol.
enum class WebSocketOpcode : std::uint8_t {
    CONTINUATION = 0x0,
    TEXT = 0x1,
    BINARY = 0x2,
    CLOSE = 0x8,
    PING = 0x9,
    PONG = 0xA,
};

} // namespace network
} // namespace cocos2d
