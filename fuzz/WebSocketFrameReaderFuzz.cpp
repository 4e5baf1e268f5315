// The WebSocket frame reader over bytes from a server. The first byte sets
// the size of the pieces the rest arrives in: what the reader hears and the
// code it fails with must be the same however the stream is split; messages
// stay within their bound and text messages are UTF-8.
#include "FuzzCheck.h"
#include "base/Utf8Validator.h"
#include "network/WebSocketFrameReader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cocos2d::network::WebSocketFrameReader;

constexpr std::size_t maxMessageBytes = 1000;

// Everything heard, in order, as text.
class Heard : public WebSocketFrameReader::Listener {
public:
    void onMessage(cocos2d::MallocBuffer&& bytes, bool binary) override {
        FUZZ_CHECK(bytes.size() <= maxMessageBytes);
        if (!binary) {
            cocos2d::Utf8Validator validator;
            FUZZ_CHECK(validator.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) &&
                       validator.atCharacterEnd());
        }
        events.push_back((binary ? "binary " : "text ") + std::string(bytes.data(), bytes.size()));
    }
    void onPing(const std::vector<char>& payload) override {
        FUZZ_CHECK(payload.size() <= 125);
        events.push_back("ping " + std::string(payload.begin(), payload.end()));
    }
    void onClose(int answer) override { events.push_back("close " + std::to_string(answer)); }

    std::vector<std::string> events;
};

std::vector<std::string> readInPieces(const std::uint8_t* bytes, std::size_t size, std::size_t piece) {
    WebSocketFrameReader reader(maxMessageBytes);
    Heard heard;
    int failure = 0;
    for (std::size_t at = 0; at < size && !reader.ended(); at += piece) {
        failure = reader.read(reinterpret_cast<const char*>(bytes + at), std::min(piece, size - at), heard);
        FUZZ_CHECK(failure == 0 || reader.ended());
    }
    heard.events.push_back("failure " + std::to_string(failure));
    return heard.events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = std::size_t(data[0]) + 1;
    FUZZ_CHECK(readInPieces(data + 1, size - 1, size) == readInPieces(data + 1, size - 1, piece));
    return 0;
}
