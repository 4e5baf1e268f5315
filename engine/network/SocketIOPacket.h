#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cocos2d {
namespace network {

// One frame of the Socket.IO wire protocol, revision 1:
// "type:id:endpoint:data", the data part absent for frames without data.
struct SocketIOPacket {
    enum Type { DISCONNECT = 0, CONNECT = 1, HEARTBEAT = 2, MESSAGE = 3, JSON = 4, EVENT = 5, ACK = 6, ERROR = 7, NOOP = 8 };

    // Event data nests at most this deep: the event object is the first
    // level, its argument list the second.
    static constexpr std::size_t maxEventDepth = 512;

    int type = NOOP;
    std::string id;
    std::string endpoint;
    std::string data;

    // False for text that is no frame (a missing separator, an unknown type).
    static bool decode(std::string_view text, SocketIOPacket& out);
    std::string encode() const;

    // The data of an event frame: {"name": name, "args": [payload]}, the
    // payload as JSON when JSON.parse reads it and it nests within the
    // event's depth (written so that the server's JSON.parse reads the value
    // JSON.parse reads from the payload), else as a JSON string of its text.
    // Name and payload are a script's text (WTF-8, a lone surrogate as the
    // three bytes of its code unit), which goes out as UTF-8 with every lone
    // surrogate escaped.
    static std::string eventData(const std::string& name, const std::string& payload);
    // The name and first argument of an event frame's data, read as
    // JSON.parse reads them (the last of members of one name counts): a
    // string argument gives its text (a lone surrogate escape as the three
    // bytes UTF-8 would give its code unit), other JSON a JSON text that
    // JSON.parse reads as the argument, none the empty text. The other
    // arguments are checked, not kept. False when the data is no event or
    // nests past maxEventDepth.
    static bool readEvent(const std::string& data, std::string& name, std::string& firstArgument);
};

} // namespace network
} // namespace cocos2d
