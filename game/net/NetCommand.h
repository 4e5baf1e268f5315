#pragma once

#include <cstdint>
#include <string>

// A connect or close request of the scripts for one connection. It waits in
// that connection's outgoing queue behind the frames queued before it.
struct NetCommand {
    // Four-character tags, as the commands have always been told apart.
    enum class Tag : uint32_t { Connect = 0x636F6E6E /* 'conn' */, Close = 0x636C6F73 /* 'clos' */ };

    Tag tag = Tag::Close;
    std::string host; // connect only
    int32_t port = 0; // connect only
};
