/*
 * Builds outgoing frames and converts their length field byte by byte, so the wire order does not
 * depend on the host.
 */
#include "NetPacket.h"

#include <cstring>

NetPacket NetPacket::frame(const uint8_t* payload, size_t length) {
    NetPacket packet;
    packet.bytes.resize(lengthFieldBytes + length);
    writeFrameLength(packet.bytes.data(), static_cast<uint32_t>(length));
    // An empty payload may come with a null pointer, which memcpy must not be given.
    if (length > 0) std::memcpy(packet.bytes.data() + lengthFieldBytes, payload, length);
    return packet;
}

uint32_t readFrameLength(const uint8_t* field) {
    return uint32_t(field[0]) | uint32_t(field[1]) << 8 | uint32_t(field[2]) << 16 | uint32_t(field[3]) << 24;
}

void writeFrameLength(uint8_t* field, uint32_t length) {
    for (size_t i = 0; i < NetPacket::lengthFieldBytes; ++i) field[i] = static_cast<uint8_t>(length >> (8 * i));
}
