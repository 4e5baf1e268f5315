#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds the bytes of a fishing data file, little-endian, field by field.
class FishBytes {
public:
    FishBytes& i8(int8_t value) { return put(value); }
    FishBytes& u16(uint16_t value) { return put(value); }
    FishBytes& i16(int16_t value) { return put(value); }
    FishBytes& i32(int32_t value) { return put(value); }
    FishBytes& u32(uint32_t value) { return put(value); }
    FishBytes& f32(float value) { return put(value); }

    const std::string& str() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    // The first length bytes, in a heap block of exactly that size (so that
    // a read past its end is a sanitizer report).
    std::vector<unsigned char> prefix(size_t length) const {
        return std::vector<unsigned char>(bytes_.begin(), bytes_.begin() + static_cast<long>(length));
    }
    std::vector<unsigned char> all() const { return prefix(bytes_.size()); }

private:
    template <class T>
    FishBytes& put(T value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T)); // the test host is little-endian, like the files
        bytes_.append(raw, sizeof(T));
        return *this;
    }

    std::string bytes_;
};
