// The check of a server's answer to the opening handshake, over any bytes.
// The first byte sets the size of the pieces the answer arrives in (and, by
// its top bit, whether subprotocols were offered): the outcome, the reason of
// a refusal and the bytes left after the head must be the same however the
// answer is split.
#include "FuzzCheck.h"
#include "network/WebSocketHandshake.h"

#include <algorithm>
#include <string>

namespace {

using cocos2d::network::WebSocketHandshake;

// The key whose accept value the seed answers carry.
constexpr WebSocketHandshake::Key key = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct Outcome {
    WebSocketHandshake::Progress progress = WebSocketHandshake::Progress::INCOMPLETE;
    std::string refusal;
    std::string rest;

    bool operator==(const Outcome& other) const {
        return progress == other.progress && refusal == other.refusal && rest == other.rest;
    }
};

Outcome receiveInPieces(const std::string& answer, std::size_t piece, bool withProtocols) {
    std::vector<std::string> protocols;
    if (withProtocols) protocols = {"chat", "superchat"};
    WebSocketHandshake handshake("/chat?x=1", "127.0.0.1:8080", protocols, key);
    Outcome outcome;
    std::size_t at = 0;
    while (at < answer.size() && outcome.progress == WebSocketHandshake::Progress::INCOMPLETE) {
        const std::size_t length = std::min(piece, answer.size() - at);
        outcome.progress = handshake.receive(answer.data() + at, length);
        at += length;
    }
    if (outcome.progress == WebSocketHandshake::Progress::REFUSED) {
        outcome.refusal = handshake.refusal();
        FUZZ_CHECK(!outcome.refusal.empty());
    } else if (outcome.progress == WebSocketHandshake::Progress::ACCEPTED) {
        // What came after the head, and what the stream had not yet given.
        outcome.rest = handshake.takeRest() + answer.substr(at);
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = std::size_t(data[0] & 0x7F) + 1;
    const bool withProtocols = (data[0] & 0x80) != 0;
    const std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);
    FUZZ_CHECK(receiveInPieces(answer, answer.size() + 1, withProtocols) ==
               receiveInPieces(answer, piece, withProtocols));
    return 0;
}
