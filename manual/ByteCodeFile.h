#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The ".jsc" files this program writes: a header, then the engine's encoded
// script (the payload). All numbers are little-endian.
//
//   offset  size  field
//        0     8  magic "XJSC\r\n\x1a\n"
//        8    32  engine build id, text padded with zero bytes
//       40     4  payload length
//       44     4  CRC-32 of the payload
//       48     n  payload
//
// SpiderMonkey decodes its payload without checking it, so only a file whose
// every header field matches is handed to it; anything else (another
// engine's byte code, a truncated or damaged file) is not read.
namespace bytecodefile {

constexpr size_t headerSize = 48;
constexpr size_t buildIdSize = 32;

// The id of this program's script engine: the engine's version text.
const std::string& engineBuildId();

struct Payload {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};

// The largest file a header can describe.
constexpr unsigned long long maxFileSize = headerSize + 0xffffffffull;

// Whether a file of `fileSize` bytes that begins with the `headSize` bytes
// at `head` can be one written for the given build id: its header whole
// and matching, the payload it describes the rest of the file. All that can
// be told before the payload is read (its checksum is not).
bool headerFits(const uint8_t* head, size_t headSize, unsigned long long fileSize,
                const std::string& buildId = engineBuildId());

// The payload of a file written for the given build id, or no bytes (null)
// when the file is not one.
Payload readPayload(const uint8_t* file, size_t fileSize, const std::string& buildId = engineBuildId());

// The file holding the payload, written for the given build id (cut to 32
// bytes); empty when the payload is too long for the header (4 GiB or more).
std::vector<uint8_t> wrapPayload(const uint8_t* payload, size_t size, const std::string& buildId = engineBuildId());

} // namespace bytecodefile
