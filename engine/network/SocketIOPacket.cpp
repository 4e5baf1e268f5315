#include "network/SocketIOPacket.h"

#include "base/BoundedJson.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace cocos2d {
namespace network {

bool SocketIOPacket::decode(const std::string& text, SocketIOPacket& out) {
    if (text.size() < 3 || text[0] < '0' || text[0] > '8' || text[1] != ':') return false;
    const size_t idEnd = text.find(':', 2);
    if (idEnd == std::string::npos) return false;
    const size_t endpointEnd = text.find(':', idEnd + 1);
    out.type = text[0] - '0';
    out.id = text.substr(2, idEnd - 2);
    out.endpoint = text.substr(idEnd + 1, endpointEnd == std::string::npos ? std::string::npos : endpointEnd - idEnd - 1);
    out.data = endpointEnd == std::string::npos ? std::string() : text.substr(endpointEnd + 1);
    return true;
}

std::string SocketIOPacket::encode() const {
    std::string text = std::to_string(type) + ":" + id + ":" + endpoint;
    const bool carriesData = type == MESSAGE || type == JSON || type == EVENT || type == ERROR || !data.empty();
    if (carriesData) text += ":" + data;
    return text;
}

std::string SocketIOPacket::eventData(const std::string& name, const std::string& payload) {
    // The payload goes in as the first argument, two levels down.
    rapidjson::Document parsed;
    const bool json = !parseBoundedJson(payload.data(), payload.size(), maxEventDepth - 2, &parsed).IsError();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("name");
    writer.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("args");
    writer.StartArray();
    if (json) {
        parsed.Accept(writer);
    } else {
        writer.String(payload.c_str(), static_cast<rapidjson::SizeType>(payload.size()));
    }
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

bool SocketIOPacket::readEvent(const std::string& data, std::string& name, std::string& firstArgument) {
    rapidjson::Document event;
    if (parseBoundedJson(data.data(), data.size(), maxEventDepth, &event).IsError() || !event.IsObject()) return false;
    const auto nameMember = event.FindMember("name");
    if (nameMember == event.MemberEnd() || !nameMember->value.IsString()) return false;
    name.assign(nameMember->value.GetString(), nameMember->value.GetStringLength());
    firstArgument.clear();
    const auto args = event.FindMember("args");
    if (args == event.MemberEnd() || !args->value.IsArray() || args->value.Empty()) return true;
    const rapidjson::Value& first = args->value[0];
    if (first.IsString()) {
        firstArgument.assign(first.GetString(), first.GetStringLength());
        return true;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    first.Accept(writer);
    firstArgument.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

} // namespace network
} // namespace cocos2d
