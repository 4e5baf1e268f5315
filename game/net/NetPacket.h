#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One outgoing frame as it goes on the wire: the payload length as an
// unsigned 32-bit little-endian number, then the payload.
struct NetPacket {
    static constexpr size_t lengthFieldBytes = 4;
    // A connection's output buffer holds at most this many bytes, so a whole
    // frame must fit it.
    static constexpr size_t outputWindowBytes = 8192;
    static constexpr size_t maxPayloadBytes = outputWindowBytes - lengthFieldBytes;

    std::vector<uint8_t> bytes;

    static NetPacket frame(const uint8_t* payload, size_t length);
};

uint32_t readFrameLength(const uint8_t* field);
void writeFrameLength(uint8_t* field, uint32_t length);
