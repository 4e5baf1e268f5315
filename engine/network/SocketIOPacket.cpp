/*
 * Converts Socket.IO frames to and from text, and builds and reads the JSON that event frames
 * carry. For an outgoing event, eventData makes the data that encode then joins on; for an
 * incoming one, decode cuts out the data that readEvent parses.
 */
#include "network/SocketIOPacket.h"

#include "base/BoundedJson.h"
#include "base/ExactJsonWriter.h"
#include "base/JsonMembers.h"

namespace cocos2d {
namespace network {

// The data keeps its own colons, as the search ends at the third: "5::/chat:{"name":"a"}" gives
// type 5, an empty id, the endpoint "/chat" and the JSON whole.
bool SocketIOPacket::decode(std::string_view text, SocketIOPacket& out) {
    if (text.size() < 3 || text[0] < '0' || text[0] > '8' || text[1] != ':') return false;
    const size_t idEnd = text.find(':', 2);
    if (idEnd == std::string_view::npos) return false;
    const size_t endpointEnd = text.find(':', idEnd + 1);
    out.type = text[0] - '0';
    out.id = text.substr(2, idEnd - 2);
    out.endpoint = text.substr(idEnd + 1, endpointEnd == std::string_view::npos ? endpointEnd : endpointEnd - idEnd - 1);
    out.data = endpointEnd == std::string_view::npos ? std::string_view() : text.substr(endpointEnd + 1);
    return true;
}

std::string SocketIOPacket::encode() const {
    std::string text = std::to_string(type) + ":" + id + ":" + endpoint;
    // These types keep the third colon even when the data is empty: an empty message is "3:::", a
    // bare heartbeat "2::".
    const bool carriesData = type == MESSAGE || type == JSON || type == EVENT || type == ERROR || !data.empty();
    if (carriesData) text += ":" + data;
    return text;
}

std::string SocketIOPacket::eventData(const std::string& name, const std::string& payload) {
    // The payload goes in as the first argument, two levels down.
    ExactJsonWriter argument;
    // The object and its list use two of the 512 levels, so a payload nested 510 deep still goes
    // in as JSON.
    const bool json =
        !parseBoundedJson(payload.data(), payload.size(), maxEventDepth - 2, argument, TextForm::WTF8).IsError();
    ExactJsonWriter event;
    event.StartObject();
    event.Key("name");
    event.String(name);
    event.Key("args");
    event.StartArray();
    if (json) {
        event.RawValue(argument.text());
    } else {
        event.String(payload);
    }
    event.EndArray(1);
    event.EndObject(2);
    return event.text();
}

bool SocketIOPacket::readEvent(const std::string& data, std::string& name, std::string& firstArgument) {
    JsonMembers event({"name"}, {"args"}, 1);
    // Both outputs stay untouched on a false return.
    if (!event.read(data, maxEventDepth)) return false;
    const JsonPart* nameMember = event.member("name");
    if (!nameMember || !nameMember->isString) return false;
    name = nameMember->text;
    const std::vector<JsonPart>* args = event.elements("args");
    firstArgument = args && !args->empty() ? args->front().text : std::string();
    return true;
}

} // namespace network
} // namespace cocos2d
