/*
 * Converts upload heads and reply frames byte by byte, so the little-endian layout does not depend
 * on the host.
 */
#include "UploadFrame.h"

#include <limits>

namespace runtime {

namespace {

void appendLittleEndian16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

} // namespace

UploadHead decodeUploadHead(const unsigned char bytes[4]) {
    UploadHead head;
    // Low byte first: the bytes 2C 01 give 44 + 256 = 300.
    head.protocol = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    head.length = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    return head;
}

std::string encodeReplyFrame(const FileSendComplete& reply) {
    const std::string message = reply.SerializePartialAsString();
    // A larger size would wrap in the cast below, 65536 becoming 0, and the announced length would
    // no longer match the message.
    if (message.size() > std::numeric_limits<uint16_t>::max()) return std::string();
    std::string frame(uploadFrameMagic, uploadMagicSize);
    appendLittleEndian16(frame, replyProtocolNumber);
    appendLittleEndian16(frame, static_cast<uint16_t>(message.size()));
    frame += message;
    return frame;
}

} // namespace runtime
