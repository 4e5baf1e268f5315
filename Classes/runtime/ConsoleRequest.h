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
// skipped, and a member that is no array counts as absent). Of members of
// one name the last counts, as in JSON.parse.
struct ConsoleRequest {
    std::string command;
    // The JSON text of "seq", which JSON.parse reads as it reads the request's.
    std::string seq;
    bool hasSeq = false;
    std::optional<std::vector<std::string>> moduleFiles;
    std::optional<std::vector<std::string>> files;
};

// Parses the text (without recursion); false, for a request that gets no
// answer, when the text is no JSON (as JSON.parse judges it), its root no
// object, its "cmd" missing or no string, or its values nested more than 64
// deep.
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

    // Written as ExactJsonWriter writes: the echoed "seq" reads in
    // JSON.parse as the request's did.
    std::string json() const;
    // The byte 0x01, the JSON text's length in decimal digits, ":", the text.
    std::string frame() const;

private:
    rapidjson::Document document_;
    std::string command_;
    std::string seq_;
    bool hasSeq_ = false;
    rapidjson::Value body_;
    bool hasBody_ = false;
    std::optional<int> code_;
};

} // namespace runtime
