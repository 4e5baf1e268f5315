#pragma once

#include <cstdint>
#include <string>

class NetConnection;

// One request of the scripts for the network thread.
struct NetCommand {
    // Four-character tags, as the commands have always been told apart.
    enum class Tag : uint32_t { Connect = 0x636F6E6E /* 'conn' */, Close = 0x636C6F73 /* 'clos' */ };

    Tag tag = Tag::Close;
    NetConnection* connection = nullptr;
    std::string host; // connect only
    int32_t port = 0; // connect only
};
