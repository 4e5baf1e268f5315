#pragma once

#include "Protos.pb.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace runtime {

// The frames of the upload protocol. Every frame starts with the 12 bytes
// "RuntimeSend:", a protocol number and a length (16-bit, little-endian),
// then that many bytes of a message: an upload's FileSendProtos header
// (its content follows), or a reply's FileSendComplete.
constexpr char uploadFrameMagic[] = "RuntimeSend:";
constexpr size_t uploadMagicSize = sizeof(uploadFrameMagic) - 1;
constexpr size_t uploadHeadSize = uploadMagicSize + 4;
constexpr uint16_t replyProtocolNumber = 2;

// The most an upload may send or inflate to in one part.
constexpr uint64_t maxUploadPartBytes = uint64_t{256} << 20;

// The protocol number and message length of a head (the 4 bytes after the
// magic).
struct UploadHead {
    uint16_t protocol = 0;
    uint16_t length = 0;
};
UploadHead decodeUploadHead(const unsigned char bytes[4]);

// The whole reply frame of a result; empty when the encoded message would
// not fit the frame's 16-bit length.
std::string encodeReplyFrame(const FileSendComplete& reply);

} // namespace runtime
