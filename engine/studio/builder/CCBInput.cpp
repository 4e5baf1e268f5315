/*
 * Decodes the primitive values of a builder file from a byte buffer it does not own. Whole-byte
 * reads go through readByte, integers through readGamma and readBit, and both advance the same
 * position and bit offset. The first error stays recorded, and the readers return zero or empty
 * values after it. The string cache has to be read before the first cached string, since those are
 * indexes into it.
 */
#include "studio/builder/CCBInput.h"

#include "studio/builder/CCBFormat.h"

#include <cmath>
#include <cstring>

namespace cocosbuilder {

void CCBInput::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
}

unsigned char CCBInput::readByte() {
    // Drops the rest of a half-read byte, so that a byte read starts on a whole one.
    alignBits();
    if (failed()) return 0;
    if (position_ >= size_) {
        fail("the file ends early");
        return 0;
    }
    return bytes_[position_++];
}

bool CCBInput::readBool() { return readByte() != 0; }

int32_t CCBInput::readRawInt32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(readByte()) << (8 * i);
    return static_cast<int32_t>(value);
}

bool CCBInput::readBit() {
    if (failed()) return false;
    if (position_ >= size_) {
        fail("the file ends early");
        return false;
    }
    const bool bit = (bytes_[position_] >> bit_) & 1u;
    if (++bit_ == 8) {
        bit_ = 0;
        ++position_;
    }
    return bit;
}

void CCBInput::alignBits() {
    if (bit_ != 0) {
        bit_ = 0;
        ++position_;
    }
}

// The zeros counted first say how many bits follow the one bit. The bits 0 0 1 0 1 give two zeros,
// then 1, 10, 101 in binary, which is 5: readUnsigned returns 4 and readSigned 2. With at most 32
// zeros the value stays below 2^33 and fits.
uint64_t CCBInput::readGamma() {
    unsigned zeros = 0;
    while (!readBit()) {
        if (failed()) return 0;
        if (++zeros > 32) {
            fail("an integer is too long");
            return 0;
        }
    }
    uint64_t value = 1;
    for (unsigned i = 0; i < zeros; ++i) value = (value << 1) | (readBit() ? 1u : 0u);
    alignBits();
    return failed() ? 0 : value;
}

uint32_t CCBInput::readUnsigned() {
    const uint64_t value = readGamma();
    if (value == 0) return 0;
    if (value - 1 > UINT32_MAX) {
        fail("an integer is out of range");
        return 0;
    }
    return static_cast<uint32_t>(value - 1);
}

int32_t CCBInput::readSigned() {
    const uint64_t value = readGamma();
    // The lowest bit is the sign: 2 gives -1 and 3 gives 1. The magnitude stops at INT32_MAX, so
    // the negation cannot overflow.
    const uint64_t magnitude = value / 2;
    if (magnitude > static_cast<uint64_t>(INT32_MAX)) {
        fail("an integer is out of range");
        return 0;
    }
    return (value & 1u) ? static_cast<int32_t>(magnitude) : -static_cast<int32_t>(magnitude);
}

float CCBInput::readFloat() {
    switch (static_cast<FloatType>(readByte())) {
    case FloatType::ZERO: return 0.0f;
    case FloatType::ONE: return 1.0f;
    case FloatType::MINUS1: return -1.0f;
    case FloatType::HALF: return 0.5f;
    case FloatType::INTEGER: return static_cast<float>(readSigned());
    case FloatType::FULL: {
        const uint32_t raw = static_cast<uint32_t>(readRawInt32());
        float value = 0;
        std::memcpy(&value, &raw, sizeof value);
        if (!std::isfinite(value)) {
            fail("a number is not finite");
            return 0.0f;
        }
        return failed() ? 0.0f : value;
    }
    }
    fail("a number has an unknown encoding");
    return 0.0f;
}

std::string CCBInput::readString() {
    const size_t length = static_cast<size_t>(readByte()) << 8 | readByte();
    if (failed()) return {};
    // The position never passes the size, so this subtraction cannot wrap, as adding the length to
    // the position might.
    if (length > size_ - position_) {
        fail("a string runs past the end of the file");
        return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes_ + position_), length);
    position_ += length;
    return text;
}

uint32_t CCBInput::readCount(uint32_t cap, const char* what) {
    const uint32_t count = readUnsigned();
    // Checking against the bytes left keeps a short file from making callers reserve room for
    // items it cannot hold.
    if (count > cap || count > bytesLeft()) {
        fail(std::string("too many ") + what);
        return 0;
    }
    return count;
}

uint32_t CCBInput::readBelow(uint32_t limit, const char* what) {
    const uint32_t value = readUnsigned();
    if (value >= limit) {
        fail(std::string("an unknown ") + what);
        return 0;
    }
    return value;
}

void CCBInput::readStringCache() {
    const uint32_t count = readCount(kCCBMaxStrings, "strings");
    strings_.clear();
    strings_.reserve(count);
    for (uint32_t i = 0; i < count && !failed(); ++i) strings_.push_back(readString());
}

std::string CCBInput::readCachedString() {
    const uint32_t index = readUnsigned();
    // A failed read gives index 0, which would otherwise return the first cached string.
    if (failed()) return {};
    if (index >= strings_.size()) {
        fail("a string index is out of range");
        return {};
    }
    return strings_[index];
}

} // namespace cocosbuilder
