/*
 * Puts a fixed header in front of a byte-code payload and gives the payload back only when that
 * header matches. headerFits compares magic, build id and length without needing the payload;
 * readPayload calls it first, then verifies the CRC. wrapPayload fills the same offsets through
 * the same helpers, so writer and reader agree on the layout.
 */
#include "ByteCodeFile.h"

#include <algorithm>
#include <cstring>
#include <jsapi.h>
#include <limits>
#include <zlib.h>

namespace bytecodefile {
namespace {

constexpr uint8_t magic[8] = {'X', 'J', 'S', 'C', '\r', '\n', 0x1a, '\n'};
constexpr size_t buildIdOffset = sizeof(magic);
constexpr size_t lengthOffset = buildIdOffset + buildIdSize;
constexpr size_t checksumOffset = lengthOffset + 4;
static_assert(checksumOffset + 4 == headerSize, "header layout");

// Assembled by shifts, so host byte order and alignment don't matter: bytes 00 01 00 00 give 256.
uint32_t readNumber(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void writeNumber(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

// zlib takes a uInt length, so larger input goes in chunks with the running crc carried over;
// empty input gives 0.
uint32_t checksum(const uint8_t* bytes, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt chunk = uInt(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, bytes, chunk);
        bytes += chunk;
        size -= chunk;
    }
    return uint32_t(crc);
}

// The build id as the header stores it: the text cut or padded to its field.
std::vector<uint8_t> buildIdField(const std::string& buildId) {
    // A 10-character id leaves 22 zero bytes; ids that differ only after byte 32 compare equal.
    std::vector<uint8_t> field(buildIdSize, 0);
    std::memcpy(field.data(), buildId.data(), std::min(buildId.size(), buildIdSize));
    return field;
}

} // namespace

const std::string& engineBuildId() {
    static const std::string id = std::string("client ") + JS_GetImplementationVersion();
    return id;
}

bool headerFits(const uint8_t* head, size_t headSize, unsigned long long fileSize, const std::string& buildId) {
    // Must come first: it keeps the reads below in bounds and the subtraction from wrapping.
    if (!head || headSize < headerSize || fileSize < headerSize) return false;
    if (std::memcmp(head, magic, sizeof(magic)) != 0) return false;
    if (std::memcmp(head + buildIdOffset, buildIdField(buildId).data(), buildIdSize) != 0) return false;
    // A 100-byte file must store 52; truncated files and trailing bytes both fail.
    return readNumber(head + lengthOffset) == fileSize - headerSize;
}

Payload readPayload(const uint8_t* file, size_t fileSize, const std::string& buildId) {
    if (!headerFits(file, fileSize, fileSize, buildId)) return {};
    const size_t payloadSize = fileSize - headerSize;
    const uint8_t* payload = file + headerSize;
    if (checksum(payload, payloadSize) != readNumber(file + checksumOffset)) return {};
    // Points into the caller's buffer, which must outlive the result.
    return Payload{payload, payloadSize};
}

std::vector<uint8_t> wrapPayload(const uint8_t* payload, size_t size, const std::string& buildId) {
    if (size > std::numeric_limits<uint32_t>::max()) return {};
    std::vector<uint8_t> file(headerSize);
    std::memcpy(file.data(), magic, sizeof(magic));
    const std::vector<uint8_t> id = buildIdField(buildId);
    std::copy(id.begin(), id.end(), file.begin() + buildIdOffset);
    writeNumber(file.data() + lengthOffset, uint32_t(size));
    writeNumber(file.data() + checksumOffset, checksum(payload, size));
    file.insert(file.end(), payload, payload + size);
    return file;
}

} // namespace bytecodefile
