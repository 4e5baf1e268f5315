#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocosbuilder {

// A cursor over the bytes of a builder file that never reads past them.
// The first malformed read records why and makes the cursor fail: from
// then on every read gives zero (or an empty string) and moves nothing, so
// a caller may read on and check `failed` once where it matters.
class CCBInput {
public:
    CCBInput(const unsigned char* bytes, size_t size) : bytes_(bytes), size_(size) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Records the first failure; later ones keep it.
    void fail(const std::string& why);

    size_t bytesLeft() const { return failed() ? 0 : size_ - position_; }

    unsigned char readByte();
    bool readBool();
    // Four bytes, little endian.
    int32_t readRawInt32();
    uint32_t readUnsigned();
    int32_t readSigned();
    float readFloat();
    std::string readString();

    // An unsigned count of items that take at least one byte each: refused
    // when above `cap` or above the bytes left.
    uint32_t readCount(uint32_t cap, const char* what);
    // An unsigned int below `limit`, for codes and table indexes.
    uint32_t readBelow(uint32_t limit, const char* what);

    // The string cache that cached strings index.
    void readStringCache();
    std::string readCachedString();

private:
    bool readBit();
    void alignBits();
    // The gamma code's value (>= 1), 0 on failure.
    uint64_t readGamma();

    const unsigned char* bytes_;
    size_t size_;
    size_t position_ = 0;
    unsigned bit_ = 0;
    std::string error_;
    std::vector<std::string> strings_;
};

} // namespace cocosbuilder
