// The ".jsc" header reader over any bytes: a payload it accepts lies inside
// the file, fills the rest of it, and wraps back to the same file.
#include "ByteCodeFile.h"
#include "FuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bytecodefile::Payload payload = bytecodefile::readPayload(data, size);
    if (!payload.bytes) return 0;
    FUZZ_CHECK(payload.bytes == data + bytecodefile::headerSize);
    FUZZ_CHECK(payload.size == size - bytecodefile::headerSize);
    const std::vector<uint8_t> again = bytecodefile::wrapPayload(payload.bytes, payload.size);
    FUZZ_CHECK(again.size() == size && std::memcmp(again.data(), data, size) == 0);
    return 0;
}
