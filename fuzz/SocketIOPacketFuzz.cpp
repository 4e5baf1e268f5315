// The Socket.IO frame codec over any text: a frame that decodes encodes to
// text that decodes to the same frame; event data that reads gives a name
// and argument that eventData writes whole, as UTF-8 that reads back to
// them; and any script text (WTF-8, lone surrogates unescaped) goes out as
// an event's name and payload as UTF-8 event data that reads back whole, the
// payload as its JSON or as its text.
#include "FuzzCheck.h"
#include "base/BoundedJson.h"
#include "base/ExactJsonWriter.h"
#include "base/JsonMembers.h"
#include "base/Utf8Validator.h"
#include "network/SocketIOPacket.h"

#include <string>

namespace {

using cocos2d::network::SocketIOPacket;

bool isWellFormed(const std::string& text, cocos2d::TextForm form) {
    cocos2d::Utf8Validator validator(form);
    return validator.feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) &&
           validator.atCharacterEnd();
}

// What the first argument of the event data eventData writes for the
// payload reads back as: the payload's compact JSON, the text of a JSON
// string, or the payload itself when it is no JSON.
std::string argumentSent(const std::string& payload) {
    cocos2d::ExactJsonWriter writer;
    const std::size_t argumentDepth = SocketIOPacket::maxEventDepth - 2;
    if (cocos2d::parseBoundedJson(payload.data(), payload.size(), argumentDepth, writer, cocos2d::TextForm::WTF8)
            .IsError()) {
        return payload;
    }
    cocos2d::JsonMembers wrapped({"v"}, {});
    FUZZ_CHECK(wrapped.read("{\"v\":" + writer.text() + "}", argumentDepth + 1));
    return wrapped.member("v")->text;
}

void checkEventRoundTrip(const std::string& name, const std::string& payload) {
    const std::string data = SocketIOPacket::eventData(name, payload);
    FUZZ_CHECK(isWellFormed(data, cocos2d::TextForm::UTF8));
    std::string nameRead;
    std::string argumentRead;
    FUZZ_CHECK(SocketIOPacket::readEvent(data, nameRead, argumentRead));
    FUZZ_CHECK(nameRead == name);
    FUZZ_CHECK(argumentRead == argumentSent(payload));
}

void checkFrame(const std::string& text) {
    SocketIOPacket packet;
    if (!SocketIOPacket::decode(text, packet)) return;
    SocketIOPacket again;
    FUZZ_CHECK(SocketIOPacket::decode(packet.encode(), again));
    FUZZ_CHECK(again.type == packet.type && again.id == packet.id && again.endpoint == packet.endpoint &&
               again.data == packet.data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkFrame(text);
    std::string name;
    std::string argument;
    if (SocketIOPacket::readEvent(text, name, argument)) checkEventRoundTrip(name, argument);
    if (isWellFormed(text, cocos2d::TextForm::WTF8)) checkEventRoundTrip(text, text);
    return 0;
}
