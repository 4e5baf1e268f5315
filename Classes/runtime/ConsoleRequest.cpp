/*
 * Turns the text of a request into a ConsoleRequest and builds the framed JSON reply. The reply
 * copies the command and "seq" from the request, actions then fill in body and code, and frame()
 * wraps what json() writes. "seq" travels as raw JSON text throughout, so it never passes through
 * a number type.
 */
#include "ConsoleRequest.h"

#include "base/ExactJsonWriter.h"
#include "base/JsonMembers.h"

namespace runtime {

namespace {

// A request nested deeper than this gets no answer.
constexpr size_t maxRequestNesting = 64;

// Absent and empty stay distinct, which reload relies on: ["a",1] gives one entry, [1] an empty
// list, and a missing member nullopt.
std::optional<std::vector<std::string>> stringListMember(const cocos2d::JsonMembers& request, const char* name) {
    const std::vector<cocos2d::JsonPart>* entries = request.elements(name);
    if (!entries) return std::nullopt;
    std::vector<std::string> list;
    for (const cocos2d::JsonPart& entry : *entries) {
        if (entry.isString) list.push_back(entry.text);
    }
    return list;
}

} // namespace

bool parseConsoleRequest(const std::string& text, ConsoleRequest& request) {
    cocos2d::JsonMembers members({"cmd", "seq"}, {"modulefiles", "files"});
    // All failing returns come before the first assignment, so a rejected text leaves the request
    // as it was.
    if (!members.read(text, maxRequestNesting)) return false;
    const cocos2d::JsonPart* command = members.member("cmd");
    if (!command || !command->isString) return false;
    request.command = command->text;
    const cocos2d::JsonPart* seq = members.member("seq");
    request.hasSeq = seq != nullptr;
    if (seq) request.seq = seq->json();
    request.moduleFiles = stringListMember(members, "modulefiles");
    request.files = stringListMember(members, "files");
    return true;
}

ConsoleReply::ConsoleReply(const ConsoleRequest& request)
    : command_(request.command), seq_(request.seq), hasSeq_(request.hasSeq) {}

rapidjson::Value& ConsoleReply::body() {
    // Done once only, as another SetObject would discard the members added so far.
    if (!hasBody_) body_.SetObject();
    hasBody_ = true;
    return body_;
}

std::string ConsoleReply::json() const {
    cocos2d::ExactJsonWriter writer;
    writer.StartObject();
    writer.Key("cmd");
    writer.String(command_);
    if (hasSeq_) {
        writer.Key("seq");
        writer.RawValue(seq_);
    }
    if (hasBody_) {
        writer.Key("body");
        body_.Accept(writer);
    }
    // An unset code is left out, whereas a code of 0 is written.
    if (code_) {
        writer.Key("code");
        writer.Int(*code_);
    }
    writer.EndObject(0);
    return writer.text();
}

// The length counts bytes, not characters: {"cmd":"x","code":0} is 20 bytes long, so 0x01 and 20:
// precede it.
std::string ConsoleReply::frame() const {
    const std::string text = json();
    return std::string(1, '\x01') + std::to_string(text.size()) + ":" + text;
}

} // namespace runtime
