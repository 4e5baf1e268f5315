// Requests of the runtime's console command: a request either gets no
// answer or a reply frame whose length prefix is its JSON text's length,
// whatever the text (deep nesting included).
#include "ConsoleRequest.h"
#include "FuzzCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    runtime::ConsoleRequest request;
    if (!runtime::parseConsoleRequest(text, request)) return 0;
    runtime::ConsoleReply reply(request);
    if (request.files) {
        for (const std::string& path : *request.files) {
            reply.body().AddMember(
                rapidjson::Value(path.data(), static_cast<rapidjson::SizeType>(path.size()), reply.allocator()),
                rapidjson::Value(2), reply.allocator());
        }
    }
    reply.setCode(0);
    const std::string json = reply.json();
    const std::string frame = reply.frame();
    FUZZ_CHECK(frame == std::string(1, '\x01') + std::to_string(json.size()) + ":" + json);
    return 0;
}
