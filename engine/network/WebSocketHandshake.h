#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
namespace network {

// The client's side of the opening handshake: the upgrade request it sends
// and the check of the server's answer, read as it arrives.
class WebSocketHandshake {
public:
    // The longest answer head (status line and headers) the client reads.
    static constexpr std::size_t maxResponseHeadBytes = 16384;

    using Key = std::array<std::uint8_t, 16>;
    enum class Progress { INCOMPLETE, ACCEPTED, REFUSED };

    // `host` is the Host header's value (the port unless the scheme's
    // default); `protocols` the subprotocols offered, none when empty.
    WebSocketHandshake(std::string target, std::string host, std::vector<std::string> protocols, const Key& key);

    // A key no one can foresee, for each handshake.
    static Key randomKey();

    std::string request() const;
    // The Sec-WebSocket-Accept value that answers a Sec-WebSocket-Key.
    static std::string acceptFor(const std::string& key);

    // Reads the next bytes of the answer. Once it is accepted, the bytes
    // after its head (the first frames) wait in `takeRest()`; once refused,
    // `refusal()` says why.
    Progress receive(const char* bytes, std::size_t length);
    std::string takeRest();
    const std::string& refusal() const { return refusal_; }

private:
    // The Sec-WebSocket-Protocol value offering the subprotocols.
    static std::string protocolHeader(const std::vector<std::string>& protocols);
    Progress check(const std::string& head);
    Progress refuse(std::string why);
    bool checkStatusLine(const std::string& line);

    std::string target_;
    std::string host_;
    std::vector<std::string> protocols_;
    std::string key_;
    std::string received_;
    std::string refusal_;
};

} // namespace network
} // namespace cocos2d
