#pragma once

#include "Protos.pb.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A test's TCP client of a server on 127.0.0.1, with timed reads.
class LoopbackClient {
public:
    explicit LoopbackClient(uint16_t port);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes);
    // Exactly `size` bytes, or nothing when they do not come in time or the
    // server closes first.
    std::optional<std::string> read(size_t size, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Whether the server closed the connection within the time (any bytes
    // still coming are read and dropped).
    bool closedByServer(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Sets the receive buffer as small as the system allows.
    void shrinkReceiveBuffer();
    void close();

private:
    int fd_ = -1;
};

// One upload of the protocol: a header and the content after it.
struct UploadPart {
    std::string path;
    int32_t index = 1;
    int32_t count = 1;
    std::string content;
    bool compressed = false;
    // Written when set; the header's raw size otherwise stays absent.
    std::optional<uint64_t> rawSize;
    // The size announced, when it is not the content's.
    std::optional<uint64_t> announcedSize;
    uint64_t mtime = 1700000000;
};

// The frame of a part: magic, protocol 1, header length, header, content
// (zlib-compressed when asked; the raw size defaults to the content's).
std::string uploadFrame(const UploadPart& part);
// The frame with an encoded header as given.
std::string uploadFrameWithHeader(const std::string& header, const std::string& content);

// Reads one reply frame; nothing when none comes in time. `bytes` gets the
// whole frame.
std::optional<runtime::FileSendComplete> readReply(LoopbackClient& client, std::string* bytes = nullptr,
                                                   std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Reads one console reply frame (0x01, length, ":", JSON); the JSON text.
std::optional<std::string> readConsoleReply(LoopbackClient& client,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(10));
