#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace runtime {

// A request of the console command "sendrequest": a JSON object with the
// command "cmd" (a string), and where present "seq" (any value, echoed),
// "modulefiles" and "files" (arrays; entries that are no strings are
// skipped, and a member that is no array counts as absent).
struct ConsoleRequest {
    std::string command;
    rapidjson::Document seq;
    bool hasSeq = false;
    std::optional<std::vector<std::string>> moduleFiles;
    std::optional<std::vector<std::string>> files;
};

// Parses the text (without recursion); false, for a request that gets no
// answer, when the text is no JSON, its root no object, its "cmd" missing
// or no string, or its values nested more than 64 deep.
bool parseConsoleRequest(const std::string& text, ConsoleRequest& request);

// The reply to a request: "cmd", "seq" when the request had one, then
// "body" and "code" when they are given, written compactly in this order.
class ConsoleReply {
public:
    explicit ConsoleReply(const ConsoleRequest& request);

    // The body object, made when first asked for.
    rapidjson::Value& body();
    void setBody(rapidjson::Value&& value) { body() = std::move(value); }
    rapidjson::Document::AllocatorType& allocator() { return document_.GetAllocator(); }
    void setCode(int code) { code_ = code; }

    std::string json() const;
    // The byte 0x01, the JSON text's length in decimal digits, ":", the text.
    std::string frame() const;

private:
    rapidjson::Document document_;
    std::string command_;
    rapidjson::Value seq_;
    bool hasSeq_ = false;
    rapidjson::Value body_;
    bool hasBody_ = false;
    std::optional<int> code_;
};

} // namespace runtime
