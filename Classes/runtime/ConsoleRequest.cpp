#include "ConsoleRequest.h"

#include "base/BoundedJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace runtime {

namespace {

// Echoing a value walks it recursively: a request nested deeper than this
// gets no answer.
constexpr size_t maxRequestNesting = 64;

std::optional<std::vector<std::string>> stringListMember(const rapidjson::Value& root, const char* name) {
    const auto member = root.FindMember(name);
    if (member == root.MemberEnd() || !member->value.IsArray()) return std::nullopt;
    std::vector<std::string> list;
    for (const rapidjson::Value& entry : member->value.GetArray()) {
        if (entry.IsString()) list.emplace_back(entry.GetString(), entry.GetStringLength());
    }
    return list;
}

} // namespace

bool parseConsoleRequest(const std::string& text, ConsoleRequest& request) {
    rapidjson::Document document;
    if (cocos2d::parseBoundedJson(text.data(), text.size(), maxRequestNesting, &document).IsError() ||
        !document.IsObject()) {
        return false;
    }
    const auto command = document.FindMember("cmd");
    if (command == document.MemberEnd() || !command->value.IsString()) return false;
    request.command.assign(command->value.GetString(), command->value.GetStringLength());
    const auto seq = document.FindMember("seq");
    request.hasSeq = seq != document.MemberEnd();
    if (request.hasSeq) request.seq.CopyFrom(seq->value, request.seq.GetAllocator());
    request.moduleFiles = stringListMember(document, "modulefiles");
    request.files = stringListMember(document, "files");
    return true;
}

ConsoleReply::ConsoleReply(const ConsoleRequest& request) : command_(request.command), hasSeq_(request.hasSeq) {
    if (hasSeq_) seq_.CopyFrom(request.seq, document_.GetAllocator());
}

rapidjson::Value& ConsoleReply::body() {
    if (!hasBody_) body_.SetObject();
    hasBody_ = true;
    return body_;
}

std::string ConsoleReply::json() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("cmd");
    writer.String(command_.data(), static_cast<rapidjson::SizeType>(command_.size()));
    if (hasSeq_) {
        writer.Key("seq");
        seq_.Accept(writer);
    }
    if (hasBody_) {
        writer.Key("body");
        body_.Accept(writer);
    }
    if (code_) {
        writer.Key("code");
        writer.Int(*code_);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string ConsoleReply::frame() const {
    const std::string text = json();
    return std::string(1, '\x01') + std::to_string(text.size()) + ":" + text;
}

} // namespace runtime
